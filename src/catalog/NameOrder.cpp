// Putting the names of a catalog in order: a most-significant-digit radix sort on the heads of the
// names, 8 bits at a time.
#include "catalog/CatalogRecords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FOLIO_HAS_PEXT_DISPATCH 1
#endif

namespace folio {

namespace {

constexpr std::size_t kWords = kNameHeadBytes / 8;

// Records [from, to) of the items (or of the spare) whose names agree in their first
// base + 8 * word bytes; their words hold the bytes from `base` on.
struct PendingRange {
    std::uint32_t from;
    std::uint32_t to;
    std::size_t base;
    std::size_t word;
    bool inSpare;
};

// Ranges of no more records than this are put in order by insertion.
constexpr std::uint32_t kFewRecords = 16;

// The bits of each item's word under `mask`, gathered into a byte in their order.
using GatherDigits = void (*)(const NameHead* items, std::size_t count, std::size_t word, std::uint64_t mask,
                              std::uint8_t* digits, std::uint32_t* counts);

void gatherDigitsBitByBit(const NameHead* items, std::size_t count, std::size_t word, std::uint64_t mask,
                          std::uint8_t* digits, std::uint32_t* counts)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t value = items[i].words[word];
        unsigned digit = 0;
        unsigned bit = 0;
        for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1, ++bit)
            digit |= static_cast<unsigned>((value >> std::countr_zero(rest)) & 1) << bit;
        digits[i] = static_cast<std::uint8_t>(digit);
        ++counts[digit];
    }
}

#if FOLIO_HAS_PEXT_DISPATCH
__attribute__((target("bmi2"))) void gatherDigitsPext(const NameHead* items, std::size_t count, std::size_t word,
                                                      std::uint64_t mask, std::uint8_t* digits, std::uint32_t* counts)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto digit = static_cast<std::uint8_t>(_pext_u64(items[i].words[word], mask));
        digits[i] = digit;
        ++counts[digit];
    }
}
#endif

// The processor's bit-gathering instruction where it has one, else the same bit by bit.
GatherDigits gatherDigits(BitGather gather)
{
    if (gather == BitGather::BitByBit)
        return gatherDigitsBitByBit;
#if FOLIO_HAS_PEXT_DISPATCH
    static const GatherDigits chosen = __builtin_cpu_supports("bmi2") ? gatherDigitsPext : gatherDigitsBitByBit;
    return chosen;
#else
    return gatherDigitsBitByBit;
#endif
}

// The mask of the (at most) 8 highest bits set in `varying`.
std::uint64_t highestBits(std::uint64_t varying)
{
    std::uint64_t mask = 0;
    for (int bits = 0; bits < 8 && varying != 0; ++bits) {
        const std::uint64_t top = std::uint64_t{1} << (63 - std::countl_zero(varying));
        mask |= top;
        varying &= ~top;
    }
    return mask;
}

class NameSorter {
public:
    // What the order gets at each place: the record's number, or where the record starts.
    enum class Places { Records, Starts };

    // `spare`, `digits` and `order` have room for as many entries as `items`; ranges of different
    // sorters over the same arrays must not overlap. The records are numbered below `records`.
    NameSorter(std::string_view text, NameHead* items, NameHead* spare, std::uint8_t* digits, std::uint32_t* order,
               std::size_t records, Places places, BitGather gather)
        : text_(text), items_(items), spare_(spare), digits_(digits), order_(order), records_(records),
          places_(places), gather_(gatherDigits(gather))
    {
    }

    // How far up (towards place 0) a record was placed at most from its own number, when the order
    // gets the starts; else 0.
    std::int64_t largestMoveUp() const noexcept { return largestMoveUp_; }

    // Records [from, to), found in the spare or in the items, whose names agree in their first
    // 8 * word bytes, to be put in order.
    void add(std::uint32_t from, std::uint32_t to, std::size_t word, bool inSpare)
    {
        if (to - from > 1)
            pending_.push_back({from, to, 0, word, inSpare});
        else if (to - from == 1)
            place(from, (inSpare ? spare_ : items_)[from]);
    }

    void run()
    {
        while (!pending_.empty()) {
            PendingRange range = pending_.back();
            pending_.pop_back();
            order(range);
        }
    }

private:
    // How long a record's name is: looked for only where the heads do not tell the names apart
    // (names alike in their heads, or in the keys of a few), and kept.
    std::uint32_t length(const NameHead& item)
    {
        if (lengths_.empty())
            lengths_.assign(records_, kUnknownLength);
        std::uint32_t& length = lengths_[item.record];
        if (length == kUnknownLength) {
            const std::size_t end = text_.find('\r', item.start);
            length = static_cast<std::uint32_t>((end == std::string_view::npos ? text_.size() : end) - item.start);
        }
        return length;
    }

    std::string_view name(const NameHead& item) { return text_.substr(item.start, length(item)); }

    void place(std::uint32_t at, const NameHead& item) noexcept
    {
        if (places_ == Places::Records) {
            order_[at] = item.record;
            return;
        }
        order_[at] = item.start;
        largestMoveUp_ = std::max(largestMoveUp_, std::int64_t{item.record} - std::int64_t{at});
    }

    // The records of a range put in order, in the order.
    void settle(const PendingRange& range)
    {
        const NameHead* const from = range.inSpare ? spare_ : items_;
        for (std::uint32_t i = range.from; i < range.to; ++i)
            place(i, from[i]);
    }

    // Stable insertion sort by the words from `word` on, then by the whole name.
    void insertionSort(NameHead* first, NameHead* last, std::size_t word)
    {
        const auto less = [&](const NameHead& a, const NameHead& b) {
            for (std::size_t w = word; w < kWords; ++w)
                if (a.words[w] != b.words[w])
                    return a.words[w] < b.words[w];
            return name(a) < name(b);
        };
        for (NameHead* it = first + 1; it < last; ++it) {
            const NameHead item = *it;
            NameHead* at = it;
            for (; at > first && less(item, *(at - 1)); --at)
                *at = *(at - 1);
            *at = item;
        }
    }

    // Puts the few records of a range in order without branching on their names: each record's
    // place is the number of records whose key is smaller, the key being the 8 bytes of its head from
    // the first byte in which the heads differ (the bytes before it are alike in all of them). Where
    // two keys are alike, the names may still differ past them, or be equal: false, and nothing moved.
    bool placeByRank(const PendingRange& range)
    {
        const NameHead* const from = (range.inSpare ? spare_ : items_) + range.from;
        const std::uint32_t count = range.to - range.from;
        const std::array<std::uint64_t, kWords> first = from[0].words;
        std::array<std::uint64_t, kWords> differ{};
        for (std::uint32_t i = 1; i < count; ++i)
            for (std::size_t w = 0; w < kWords; ++w)
                differ[w] |= from[i].words[w] ^ first[w];
        std::size_t word = range.word;
        while (word + 1 < kWords && differ[word] == 0)
            ++word;
        const std::uint64_t varying = differ[word];
        if (varying == 0)
            return false;
        const unsigned shift = static_cast<unsigned>(std::countl_zero(varying)) & ~7u;
        std::array<std::uint64_t, kFewRecords> keys;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t next = word + 1 < kWords && shift != 0 ? from[i].words[word + 1] >> (64 - shift) : 0;
            keys[i] = (from[i].words[word] << shift) | next;
        }
        // With all keys different, the places are those of the records, each taken once; alike
        // keys share a place, and some place is left.
        std::array<std::uint8_t, kFewRecords> place;
        std::uint32_t taken = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            unsigned smaller = 0;
            for (std::uint32_t j = 0; j < count; ++j)
                smaller += keys[j] < keys[i];
            taken |= std::uint32_t{1} << smaller;
            place[i] = static_cast<std::uint8_t>(smaller);
        }
        if (taken != (std::uint32_t{1} << count) - 1)
            return false;
        for (std::uint32_t i = 0; i < count; ++i)
            this->place(range.from + place[i], from[i]);
        return true;
    }

    void orderFew(const PendingRange& range)
    {
        if (!placeByRank(range)) {
            NameHead* const from = range.inSpare ? spare_ : items_;
            insertionSort(from + range.from, from + range.to, range.word);
            settle(range);
        }
    }

    void order(PendingRange range)
    {
        NameHead* const from = range.inSpare ? spare_ : items_;
        NameHead* const to = range.inSpare ? items_ : spare_;
        if (range.to - range.from <= kFewRecords) {
            orderFew(range);
            return;
        }
        // The first word in which the names differ. Past a name's end its words are zero, so when
        // all the words are alike the names agree so far; they go on if any is longer.
        std::uint64_t varying = 0;
        for (;;) {
            // All the words at once: the memory is read once, however many words are alike.
            const std::array<std::uint64_t, kWords> first = from[range.from].words;
            std::array<std::uint64_t, kWords> differ{};
            for (std::uint32_t i = range.from; i < range.to; ++i)
                for (std::size_t w = 0; w < kWords; ++w)
                    differ[w] |= from[i].words[w] ^ first[w];
            while (range.word + 1 < kWords && differ[range.word] == 0)
                ++range.word;
            varying = differ[range.word];
            if (varying != 0)
                break;
            const std::size_t depth = range.base + kNameHeadBytes;
            bool goesOn = false;
            for (std::uint32_t i = range.from; i < range.to; ++i)
                goesOn |= length(from[i]) > depth;
            if (!goesOn)
                break;
            range.base = depth;
            range.word = 0;
            for (std::uint32_t i = range.from; i < range.to; ++i)
                for (std::size_t w = 0; w < kWords; ++w)
                    from[i].words[w] = nameWord(text_, from[i].start, length(from[i]), depth + 8 * w);
        }
        if (varying == 0) {
            // The names differ at most in NUL bytes against their ends: each is the start of the
            // longer ones, so the shorter comes first.
            std::stable_sort(from + range.from, from + range.to,
                             [&](const NameHead& a, const NameHead& b) { return length(a) < length(b); });
            settle(range);
            return;
        }
        // The digit: the 8 highest bits in which the names of the range differ, gathered. The
        // bits between them are alike in all these names, so the digits order the records as
        // their words do, and each pass spends all its 8 bits on differences.
        const std::uint32_t count = range.to - range.from;
        std::uint8_t* const digits = digits_ + range.from;
        std::array<std::uint32_t, 256> counts{};
        gather_(from + range.from, count, range.word, highestBits(varying), digits, counts.data());
        std::array<std::uint32_t, 256> next{};
        std::uint32_t sum = range.from;
        for (std::size_t b = 0; b < counts.size(); ++b) {
            next[b] = sum;
            sum += counts[b];
        }
        for (std::uint32_t i = 0; i < count; ++i)
            to[next[digits[i]]++] = from[range.from + i];
        std::uint32_t start = range.from;
        for (const std::uint32_t c : counts) {
            if (c == 1)
                place(start, to[start]);
            else if (c > kFewRecords)
                pending_.push_back({start, start + c, range.base, range.word, !range.inSpare});
            else if (c > 1)
                orderFew({start, start + c, range.base, range.word, !range.inSpare});
            start += c;
        }
    }

    static constexpr std::uint32_t kUnknownLength = ~std::uint32_t{0};

    std::string_view text_;
    NameHead* items_;
    NameHead* spare_;
    std::uint8_t* digits_;
    std::uint32_t* order_;
    std::size_t records_;
    std::vector<std::uint32_t> lengths_;
    Places places_;
    GatherDigits gather_;
    std::vector<PendingRange> pending_;
    std::int64_t largestMoveUp_ = 0;
};

} // namespace

NameOrderInLanes::NameOrderInLanes(std::string_view text, NameHead* items, NameHead* spare, std::uint8_t* digits,
                                   std::uint32_t* order, std::size_t split, BitGather gather)
    : text_(text), items_(items), spare_(spare), digits_(digits), order_(order), count_(split), split_(split),
      gather_(gather)
{
}

void NameOrderInLanes::survey(int lane, std::size_t items)
{
    // Each lane reads only what it knows itself: the other one may be writing the rest.
    const std::size_t from = lane == 0 ? 0 : split_;
    const std::size_t to = from + items;
    if (lane == 1)
        count_ = to;
    // One pass over the items, all their words at once.
    std::array<std::uint64_t, kWords> any{};
    std::array<std::uint64_t, kWords> all;
    all.fill(~std::uint64_t{0});
    for (std::size_t i = from; i < to; ++i) {
        for (std::size_t w = 0; w < kWords; ++w) {
            any[w] |= items_[i].words[w];
            all[w] &= items_[i].words[w];
        }
    }
    surveys_[lane].any = any;
    surveys_[lane].all = all;
}

NameOrderInLanes::FirstDigit NameOrderInLanes::firstDigit() const
{
    // The bits set in some name's word and clear in another's are those in which the names differ.
    for (std::size_t w = 0; w < kWords; ++w) {
        const std::uint64_t varying =
            (surveys_[0].any[w] | surveys_[1].any[w]) ^ (surveys_[0].all[w] & surveys_[1].all[w]);
        if (varying != 0)
            return {w, highestBits(varying)};
    }
    return {kWords, 0};
}

std::array<std::uint32_t, 257> NameOrderInLanes::bucketStarts() const
{
    std::array<std::uint32_t, 257> starts{};
    for (std::size_t b = 0; b < 256; ++b)
        starts[b + 1] = starts[b] + counts_[0][b] + counts_[1][b];
    return starts;
}

void NameOrderInLanes::spread(int lane)
{
    const FirstDigit digit = firstDigit();
    if (count_ < 2 || digit.word == kWords)
        return; // the names agree in their heads: finish() orders them in one lane
    const std::size_t from = lane == 0 ? 0 : split_;
    const std::size_t to = lane == 0 ? split_ : count_;
    auto& counts = counts_[lane];
    counts.fill(0);
    gatherDigits(gather_)(items_ + from, to - from, digit.word, digit.mask, digits_ + from, counts.data());
}

void NameOrderInLanes::scatter(int lane)
{
    if (count_ < 2 || firstDigit().word == kWords)
        return;
    // Within a bucket, lane 0's records come first: they are the earlier ones.
    const std::array<std::uint32_t, 257> starts = bucketStarts();
    std::array<std::uint32_t, 256> next{};
    for (std::size_t b = 0; b < next.size(); ++b)
        next[b] = starts[b] + (lane == 0 ? 0 : counts_[0][b]);
    const std::size_t from = lane == 0 ? 0 : split_;
    const std::size_t to = lane == 0 ? split_ : count_;
    for (std::size_t i = from; i < to; ++i)
        spare_[next[digits_[i]]++] = items_[i];
}

std::int64_t NameOrderInLanes::finish(int lane)
{
    NameSorter sorter(text_, items_, spare_, digits_, order_, count_, NameSorter::Places::Starts, gather_);
    const FirstDigit digit = firstDigit();
    if (count_ < 2 || digit.word == kWords) {
        if (lane == 0) {
            sorter.add(0, static_cast<std::uint32_t>(count_), 0, false);
            sorter.run();
        }
        return sorter.largestMoveUp();
    }
    // The buckets are taken one at a time, the largest first; both lanes see the same order.
    const std::array<std::uint32_t, 257> starts = bucketStarts();
    const auto size = [&](std::size_t b) { return starts[b + 1] - starts[b]; };
    std::array<std::uint16_t, 256> buckets{};
    for (std::size_t b = 0; b < buckets.size(); ++b)
        buckets[b] = static_cast<std::uint16_t>(b);
    std::stable_sort(buckets.begin(), buckets.end(), [&](auto a, auto b) { return size(a) > size(b); });
    for (;;) {
        const std::uint32_t next = taken_.fetch_add(1, std::memory_order_relaxed);
        if (next >= buckets.size() || size(buckets[next]) == 0)
            break;
        const std::uint16_t b = buckets[next];
        sorter.add(starts[b], starts[b + 1], digit.word, true);
        sorter.run();
    }
    return sorter.largestMoveUp();
}

std::vector<std::uint32_t> sortedByName(std::string_view text, std::vector<NameHead> names, BitGather gather)
{
    // The records are spread over the buckets in their order, and the few records of a small
    // range are put in order by rank or by insertion, so records with equal names keep their order.
    std::vector<std::uint32_t> order(names.size());
    if (names.size() == 1)
        order[0] = names[0].record;
    if (names.size() > 1) {
        const auto spare = std::make_unique_for_overwrite<NameHead[]>(names.size());
        const auto digits = std::make_unique_for_overwrite<std::uint8_t[]>(names.size());
        NameSorter sorter(text, names.data(), spare.get(), digits.get(), order.data(), names.size(),
                          NameSorter::Places::Records, gather);
        sorter.add(0, static_cast<std::uint32_t>(names.size()), 0, false);
        sorter.run();
    }
    return order;
}

} // namespace folio
