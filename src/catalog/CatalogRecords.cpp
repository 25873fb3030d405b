#include "catalog/CatalogRecords.h"

#include "sheet/TableRoutines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace folio {

#if defined(__SSE2__)
namespace {

// The 64 bytes at `d`: a bit for each CR, and one for each Ctrl-Z.
inline void blockMarks(const char* d, std::uint64_t& crs, std::uint64_t& ends)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ctrlZ = _mm_set1_epi8(kCatalogEnd);
    for (std::size_t part = 0; part < 4; ++part) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 16 * part));
        crs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr))))
               << (16 * part);
        ends |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, ctrlZ))))
                << (16 * part);
    }
}

} // namespace
#endif

RecordIndexer::RecordIndexer(int fieldsPerRecord, std::size_t expectedBytes) : fields_(fieldsPerRecord)
{
    // A record of a few short lines takes some 20 bytes or more, most take far more; room for
    // more records than a few MiB of heads is made as they are found.
    const std::size_t expected = std::min<std::size_t>(expectedBytes / 64 + 16, 1u << 18);
    index_.start.reserve(expected);
    index_.names.reserve(expected);
}

// A record whose name is the line [start, start + length) of `text`.
inline void RecordIndexer::addRecord(std::string_view text, std::size_t start, std::size_t length)
{
    NameHead& head = index_.names.emplace_back();
    head.record = static_cast<std::uint32_t>(index_.start.size());
    head.start = static_cast<std::uint32_t>(start);
    takeNameHead(text, start, length, head);
    index_.start.push_back(static_cast<std::uint32_t>(start));
}

void RecordIndexer::scan(std::string_view text, std::size_t stop)
{
    const char* d = text.data();
    // The state in locals while the bytes are looked at, stored back at the end.
    int field = field_;
    std::size_t lineStart = lineStart_;
    // A line [lineStart, at) was read: the next starts after its CR and one LF right after that.
    const auto lineEnd = [&](std::size_t at) {
        if (field == 0 && at > lineStart)
            addRecord(text, lineStart, at - lineStart);
        if (++field == fields_)
            field = 0;
        lineStart = at + 1;
        if (lineStart < text.size() && d[lineStart] == '\n')
            ++lineStart;
    };
    const auto done = [&](std::size_t scanned, bool ended) {
        field_ = field;
        lineStart_ = lineStart;
        scanned_ = scanned;
        ended_ = ended;
    };
    std::size_t i = scanned_;
#if defined(__SSE2__)
    // 64 bytes at a time: a bit for each CR, and one for each Ctrl-Z.
    for (; i + 64 <= stop; i += 64) {
        std::uint64_t crs = 0;
        std::uint64_t ends = 0;
        blockMarks(d + i, crs, ends);
        if (ends != 0) {
            const int end = __builtin_ctzll(ends);
            for (crs &= (std::uint64_t{1} << end) - 1; crs != 0; crs &= crs - 1)
                lineEnd(i + static_cast<std::size_t>(__builtin_ctzll(crs)));
            done(i + static_cast<std::size_t>(end), true);
            return;
        }
        for (; crs != 0; crs &= crs - 1)
            lineEnd(i + static_cast<std::size_t>(__builtin_ctzll(crs)));
    }
#endif
    for (; i < stop; ++i) {
        if (d[i] == kCatalogEnd) {
            done(i, true);
            return;
        }
        if (d[i] == '\r')
            lineEnd(i);
    }
    done(stop, false);
}

void RecordIndexer::feed(std::string_view textSoFar)
{
    // The last byte waits for the next: after a CR, an LF is skipped.
    const std::size_t stop = std::min(textSoFar.size(), kMaxIndexedText);
    if (!ended_ && stop > scanned_ + 1)
        scan(textSoFar.substr(0, stop), stop - 1);
}

RecordIndex RecordIndexer::finish(std::string_view text)
{
    const std::size_t limit = std::min(text.size(), kMaxIndexedText);
    text = text.substr(0, limit);
    if (!ended_)
        scan(text, limit);
    // The text ends at a Ctrl-Z, or with its bytes; a last line without a CR ends with it.
    const std::size_t end = scanned_;
    if (field_ == 0 && end > lineStart_)
        addRecord(text.substr(0, end), lineStart_, end - lineStart_);
    index_.textLength = end;
    return std::move(index_);
}

RecordIndex indexRecords(std::string_view text, int fieldsPerRecord)
{
    return RecordIndexer(fieldsPerRecord, text.size()).finish(text);
}

CatalogOrder orderRecords(std::string_view text, RecordIndex index, bool sorted)
{
    CatalogOrder result;
    result.textLength = index.textLength;
    if (!sorted) {
        result.starts = std::move(index.start);
        return result;
    }
    const std::vector<std::uint32_t> order = sortedByName(text.substr(0, index.textLength), std::move(index.names));
    result.passes = bubbleSortPasses(order);
    result.starts.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        result.starts[i] = index.start[order[i]];
    return result;
}

namespace {

// Writes base + the position of each bit set in `bits`, four at a time: up to three past the last
// one found, into room kept for them.
inline void writePositions(std::uint32_t* out, std::uint32_t base, std::uint64_t bits)
{
    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    for (; bits != 0; out += 4) {
        out[0] = base + static_cast<std::uint32_t>(std::countr_zero(bits));
        bits &= bits - 1;
        out[1] = base + static_cast<std::uint32_t>(std::countr_zero(bits | top));
        bits &= bits - 1;
        out[2] = base + static_cast<std::uint32_t>(std::countr_zero(bits | top));
        bits &= bits - 1;
        out[3] = base + static_cast<std::uint32_t>(std::countr_zero(bits | top));
        bits &= bits - 1;
    }
}

// The CRs of the text in blocks of 64 bytes, from `i` up to a block with a Ctrl-Z or the last whole
// block before `to`, written at `crs[found]` on (room is made as they come); returns where it
// stopped, and `found` is their number then.
using ScanBlocks = std::size_t (*)(const char* d, std::size_t i, std::size_t to, TextPositions& crs,
                                   std::size_t& found);

// Room for at least `more` positions after the first `found`.
inline std::uint32_t* roomFor(TextPositions& crs, std::size_t found, std::size_t more, std::size_t bytes)
{
    if (crs.size() < found + more)
        crs.resize(std::max(found + more, crs.size() + crs.size() / 2 + bytes / 24));
    return crs.data() + found;
}

#if defined(__SSE2__)
std::size_t scanBlocksSse2(const char* d, std::size_t i, std::size_t to, TextPositions& crs,
                           std::size_t& found)
{
    for (; i + 64 <= to; i += 64) {
        std::uint64_t bits = 0;
        std::uint64_t endMarks = 0;
        blockMarks(d + i, bits, endMarks);
        if (endMarks != 0)
            break;
        writePositions(roomFor(crs, found, 68, to - i), static_cast<std::uint32_t>(i), bits);
        found += static_cast<std::size_t>(std::popcount(bits));
    }
    return i;
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx2,bmi,popcnt"))) std::size_t scanBlocksAvx2(const char* d, std::size_t i, std::size_t to,
                                                                     TextPositions& crs,
                                                                     std::size_t& found)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i ctrlZ = _mm256_set1_epi8(kCatalogEnd);
    for (; i + 64 <= to; i += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + 32));
        if (!_mm256_testz_si256(_mm256_or_si256(_mm256_cmpeq_epi8(low, ctrlZ), _mm256_cmpeq_epi8(high, ctrlZ)),
                                _mm256_set1_epi8(-1)))
            break;
        const std::uint64_t bits =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, cr))) |
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, cr))))
                << 32;
        writePositions(roomFor(crs, found, 68, to - i), static_cast<std::uint32_t>(i), bits);
        found += static_cast<std::size_t>(std::popcount(bits));
    }
    return i;
}
#endif

#if defined(__x86_64__)
// GCC 12 reports the widening intrinsic's own undefined upper lanes as maybe used uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The positions of a block's CRs are packed with one instruction: their byte numbers gathered in
// order, the first 16 widened and written at once (a block with more is written the usual way).
__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,popcnt"))) std::size_t
scanBlocksAvx512(const char* d, std::size_t i, std::size_t to, TextPositions& crs, std::size_t& found)
{
    alignas(64) static constexpr std::array<std::uint8_t, 64> byteNumbers = [] {
        std::array<std::uint8_t, 64> numbers{};
        for (std::size_t b = 0; b < numbers.size(); ++b)
            numbers[b] = static_cast<std::uint8_t>(b);
        return numbers;
    }();
    const __m512i numbers = _mm512_load_si512(byteNumbers.data());
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i ctrlZ = _mm512_set1_epi8(kCatalogEnd);
    for (; i + 64 <= to; i += 64) {
        const __m512i block = _mm512_loadu_si512(d + i);
        if (_mm512_cmpeq_epi8_mask(block, ctrlZ) != 0)
            break;
        const std::uint64_t bits = _mm512_cmpeq_epi8_mask(block, cr);
        std::uint32_t* const out = roomFor(crs, found, 68, to - i);
        const __m128i first = _mm512_castsi512_si128(_mm512_maskz_compress_epi8(bits, numbers));
        _mm512_storeu_si512(out, _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(i)), _mm512_cvtepu8_epi32(first)));
        const auto count = static_cast<std::size_t>(std::popcount(bits));
        if (count > 16)
            writePositions(out, static_cast<std::uint32_t>(i), bits);
        found += count;
    }
    return i;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

// The fastest way of looking at whole blocks that the processor has.
ScanBlocks scanBlocks()
{
#if defined(__x86_64__)
    static const ScanBlocks chosen = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vbmi2"))
            return scanBlocksAvx512;
        return __builtin_cpu_supports("avx2") ? scanBlocksAvx2 : scanBlocksSse2;
    }();
    return chosen;
#elif defined(__SSE2__)
    return scanBlocksSse2;
#else
    return [](const char*, std::size_t i, std::size_t, TextPositions&, std::size_t&) { return i; };
#endif
}

} // namespace

bool findLineEnds(std::string_view text, std::size_t from, std::size_t to, LineEnds& ends)
{
    to = std::min({to, text.size(), kMaxIndexedText});
    from = std::min(from, to);
    const char* d = text.data();
    TextPositions& crs = ends.crs;
    std::size_t found = crs.size();
    // Whole blocks first; the rest, and a block with a Ctrl-Z, byte by byte.
    std::size_t i = scanBlocks()(d, from, to, crs, found);
    for (; i < to; ++i) {
        if (d[i] == kCatalogEnd) {
            crs.resize(found);
            ends.stop = i;
            ends.ctrlZ = true;
            return true;
        }
        if (d[i] == '\r')
            *roomFor(crs, found++, 1, to - i) = static_cast<std::uint32_t>(i);
    }
    crs.resize(found);
    ends.stop = to;
    return false;
}

CatalogTextRows::CatalogTextRows(std::shared_ptr<const FileBytes> bytes, std::size_t textLength,
                                 int fieldsPerRecord, TextPositions starts)
    : bytes_(std::move(bytes)), textLength_(std::min(textLength, bytes_->size())), fields_(fieldsPerRecord),
      starts_(std::move(starts))
{
}

void CatalogTextRows::fill(std::size_t index, std::vector<std::string>& cells) const
{
    LineReader lines(text(), starts_.at(index));
    for (std::size_t f = 0; f < static_cast<std::size_t>(fields_) && f < cells.size(); ++f) {
        const std::string_view line = lines.next();
        cells[f].assign(line.data(), line.size());
    }
}

std::string_view CatalogTextRows::firstCell(std::size_t index) const
{
    return LineReader(text(), starts_.at(index)).next();
}

} // namespace folio
