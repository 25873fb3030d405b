#include "catalog/CatalogRecords.h"

#include "sheet/TableRoutines.h"

#include <algorithm>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace folio {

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
    head.length = static_cast<std::uint32_t>(length);
    for (std::size_t w = 0; w < head.words.size(); ++w)
        head.words[w] = nameWord(text, start, length, 8 * w);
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
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ctrlZ = _mm_set1_epi8(kCatalogEnd);
    for (; i + 64 <= stop; i += 64) {
        std::uint64_t crs = 0;
        std::uint64_t ends = 0;
        for (std::size_t part = 0; part < 4; ++part) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 16 * part));
            crs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr))))
                   << (16 * part);
            ends |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, ctrlZ))))
                    << (16 * part);
        }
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
    const std::vector<std::uint32_t> order = sortedByName(text, std::move(index.names), index.start);
    result.passes = bubbleSortPasses(order);
    result.starts.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        result.starts[i] = index.start[order[i]];
    return result;
}

LineEnds findLineEnds(std::string_view text, std::size_t from, std::size_t to)
{
    LineEnds ends;
    to = std::min({to, text.size(), kMaxIndexedText});
    from = std::min(from, to);
    // Some 30 bytes a line is a fair first guess for a catalog; more room is made as needed.
    ends.crs.reserve((to - from) / 32 + 16);
    const char* d = text.data();
    std::size_t i = from;
    const auto stopAt = [&](std::size_t at) {
        ends.stop = at;
        ends.ctrlZ = true;
        return ends;
    };
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ctrlZ = _mm_set1_epi8(kCatalogEnd);
    for (; i + 64 <= to; i += 64) {
        std::uint64_t crs = 0;
        std::uint64_t endMarks = 0;
        for (std::size_t part = 0; part < 4; ++part) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 16 * part));
            crs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr))))
                   << (16 * part);
            endMarks |= static_cast<std::uint64_t>(
                            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, ctrlZ))))
                        << (16 * part);
        }
        if (endMarks != 0) {
            const int end = __builtin_ctzll(endMarks);
            for (crs &= (std::uint64_t{1} << end) - 1; crs != 0; crs &= crs - 1)
                ends.crs.push_back(static_cast<std::uint32_t>(i + static_cast<std::size_t>(__builtin_ctzll(crs))));
            return stopAt(i + static_cast<std::size_t>(end));
        }
        for (; crs != 0; crs &= crs - 1)
            ends.crs.push_back(static_cast<std::uint32_t>(i + static_cast<std::size_t>(__builtin_ctzll(crs))));
    }
#endif
    for (; i < to; ++i) {
        if (d[i] == kCatalogEnd)
            return stopAt(i);
        if (d[i] == '\r')
            ends.crs.push_back(static_cast<std::uint32_t>(i));
    }
    ends.stop = to;
    return ends;
}

CatalogTextRows::CatalogTextRows(std::shared_ptr<const FileBytes> bytes, std::size_t textLength,
                                 int fieldsPerRecord, std::vector<std::uint32_t> starts)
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
