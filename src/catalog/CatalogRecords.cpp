#include "catalog/CatalogRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace folio {

namespace {

// Up to 8 bytes of `p` (as many as `available`) as a big-endian word, zero-padded.
std::uint64_t bigEndianWord(const char* p, std::size_t available) noexcept
{
    unsigned char b[8] = {};
    std::memcpy(b, p, std::min<std::size_t>(available, 8));
    std::uint64_t w = 0;
    for (unsigned char byte : b)
        w = (w << 8) | byte;
    return w;
}

// A name's first 24 bytes as three big-endian words, zero-padded: names that differ in these words
// are ordered by them; names that agree in them are compared whole.
struct NamePrefix {
    std::array<std::uint64_t, 3> words;
};

NamePrefix prefixOf(std::string_view name) noexcept
{
    NamePrefix p{};
    for (std::size_t w = 0; w < 3 && w * 8 < name.size(); ++w)
        p.words[w] = bigEndianWord(name.data() + w * 8, name.size() - w * 8);
    return p;
}

// Fewer names than this are sorted by comparing them; the radix sort's tables would cost more.
constexpr std::size_t kRadixSortFrom = 4096;

struct Item {
    std::uint64_t key;
    std::uint32_t record;
};

// A stable least-significant-digit radix sort of the items by their key, 16 bits at a time; digits
// that all items share are skipped. `spare` has room for as many items.
void radixSortByKey(std::vector<Item>& items, std::vector<Item>& spare)
{
    constexpr int kDigits = 4;
    constexpr std::size_t kBuckets = 1u << 16;
    const std::size_t n = items.size();
    if (n < 2)
        return;
    std::vector<std::uint32_t> counts(kDigits * kBuckets, 0);
    for (const Item& item : items)
        for (int d = 0; d < kDigits; ++d)
            ++counts[static_cast<std::size_t>(d) * kBuckets + ((item.key >> (16 * d)) & 0xFFFF)];
    spare.resize(n);
    Item* from = items.data();
    Item* to = spare.data();
    for (int d = 0; d < kDigits; ++d) {
        std::uint32_t* bucket = counts.data() + static_cast<std::size_t>(d) * kBuckets;
        const int shift = 16 * d;
        if (bucket[(from[0].key >> shift) & 0xFFFF] == n)
            continue; // every item has this digit
        std::uint32_t sum = 0;
        for (std::size_t b = 0; b < kBuckets; ++b)
            sum += std::exchange(bucket[b], sum);
        for (std::size_t i = 0; i < n; ++i)
            to[bucket[(from[i].key >> shift) & 0xFFFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != items.data())
        std::copy(from, from + n, items.data());
}

} // namespace

RecordIndex indexRecords(std::string_view text, int fieldsPerRecord)
{
    RecordIndex index;
    const char* d = text.data();
    const std::size_t n = std::min(text.size(), kMaxIndexedText);
    index.textLength = n;
    if (n == 0 || fieldsPerRecord <= 0)
        return index;
    // A record of a few short lines takes some 20 bytes or more.
    index.start.reserve(n / 24 + 1);
    index.nameLength.reserve(n / 24 + 1);
    std::size_t end = n; // a Ctrl-Z ends the text
    std::size_t lineStart = 0;
    int field = 0;
    // A line [lineStart, at) was read: the next starts after its CR and one LF after that.
    const auto lineEnd = [&](std::size_t at) {
        if (field == 0 && at > lineStart) {
            index.start.push_back(static_cast<std::uint32_t>(lineStart));
            index.nameLength.push_back(static_cast<std::uint32_t>(at - lineStart));
        }
        if (++field == fieldsPerRecord)
            field = 0;
        lineStart = at + 1;
        if (lineStart < n && d[lineStart] == '\n')
            ++lineStart;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ctrlZ = _mm_set1_epi8(kCatalogEnd);
    for (; i + 16 <= end; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, ctrlZ))));
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            mask &= mask - 1;
            if (d[at] == kCatalogEnd) {
                end = at;
                break;
            }
            lineEnd(at);
        }
    }
#endif
    for (; i < end; ++i) {
        if (d[i] == kCatalogEnd)
            end = i;
        else if (d[i] == '\r')
            lineEnd(i);
    }
    if (lineStart < end)
        lineEnd(end); // a last line without a CR
    index.textLength = end;
    return index;
}

std::vector<std::uint32_t> sortedByName(std::string_view text, const RecordIndex& index)
{
    const std::size_t n = index.size();
    std::vector<NamePrefix> prefixes(n);
    for (std::size_t i = 0; i < n; ++i)
        prefixes[i] = prefixOf(index.name(text, i));

    const auto nameLess = [&](std::uint32_t a, std::uint32_t b) { return index.name(text, a) < index.name(text, b); };
    std::vector<std::uint32_t> order(n);
    if (n < kRadixSortFrom) {
        for (std::size_t i = 0; i < n; ++i)
            order[i] = static_cast<std::uint32_t>(i);
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const auto& x = prefixes[a].words;
            const auto& y = prefixes[b].words;
            for (std::size_t w = 0; w < 3; ++w)
                if (x[w] != y[w])
                    return x[w] < y[w];
            return nameLess(a, b);
        });
        return order;
    }

    std::vector<Item> items(n);
    for (std::size_t i = 0; i < n; ++i)
        items[i] = {prefixes[i].words[2], static_cast<std::uint32_t>(i)};
    // Least significant word first; each sort is stable, so the last one leaves the items in the
    // order of all three words, and records with the same words in the text's order.
    std::vector<Item> spare;
    for (int w = 2; w >= 0; --w) {
        if (w < 2)
            for (Item& item : items)
                item.key = prefixes[item.record].words[static_cast<std::size_t>(w)];
        radixSortByKey(items, spare);
    }

    for (std::size_t i = 0; i < n; ++i)
        order[i] = items[i].record;
    // Names that agree in their first 24 bytes (or differ there only by a NUL byte against the
    // padding) are put in order by the whole name, keeping the text's order among equal names.
    const auto samePrefix = [&](std::uint32_t a, std::uint32_t b) {
        const auto& x = prefixes[a].words;
        const auto& y = prefixes[b].words;
        return x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
    };
    for (std::size_t from = 0; from < n;) {
        std::size_t to = from + 1;
        while (to < n && samePrefix(order[to], order[from]))
            ++to;
        const auto first = order.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = order.begin() + static_cast<std::ptrdiff_t>(to);
        if (to - from <= 16) {
            // Insertion sort: stable, and no buffer for the few names such a run has.
            for (auto it = first + 1; it < last; ++it)
                for (auto at = it; at > first && nameLess(*at, *(at - 1)); --at)
                    std::iter_swap(at, at - 1);
        } else {
            std::stable_sort(first, last, nameLess);
        }
        from = to;
    }
    return order;
}

CatalogTextRows::CatalogTextRows(std::shared_ptr<const std::string> bytes, std::size_t textLength,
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
