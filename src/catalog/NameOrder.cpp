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
                              std::uint8_t* digits);

void gatherDigitsBitByBit(const NameHead* items, std::size_t count, std::size_t word, std::uint64_t mask,
                          std::uint8_t* digits)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t value = items[i].words[word];
        unsigned digit = 0;
        unsigned bit = 0;
        for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1, ++bit)
            digit |= static_cast<unsigned>((value >> std::countr_zero(rest)) & 1) << bit;
        digits[i] = static_cast<std::uint8_t>(digit);
    }
}

#if FOLIO_HAS_PEXT_DISPATCH
__attribute__((target("bmi2"))) void gatherDigitsPext(const NameHead* items, std::size_t count, std::size_t word,
                                                      std::uint64_t mask, std::uint8_t* digits)
{
    for (std::size_t i = 0; i < count; ++i)
        digits[i] = static_cast<std::uint8_t>(_pext_u64(items[i].words[word], mask));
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
    NameSorter(std::string_view text, std::vector<NameHead>& items, const std::vector<std::uint32_t>& start,
               BitGather gather)
        : text_(text), items_(items.data()), start_(start), spare_(std::make_unique_for_overwrite<NameHead[]>(items.size())),
          digits_(std::make_unique_for_overwrite<std::uint8_t[]>(items.size())), gather_(gatherDigits(gather))
    {
        pending_.push_back({0, static_cast<std::uint32_t>(items.size()), 0, 0, false});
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
    std::string_view name(const NameHead& item) const noexcept
    {
        return text_.substr(start_[item.record], item.length);
    }

    // A range ends in the items, whichever array it was put in order in.
    void settle(const PendingRange& range)
    {
        if (range.inSpare)
            std::copy(spare_.get() + range.from, spare_.get() + range.to, items_ + range.from);
    }

    // Stable insertion sort by the words from `word` on, then by the whole name.
    void insertionSort(NameHead* first, NameHead* last, std::size_t word) const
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

    void order(PendingRange range)
    {
        NameHead* const from = range.inSpare ? spare_.get() : items_;
        NameHead* const to = range.inSpare ? items_ : spare_.get();
        if (range.to - range.from <= kFewRecords) {
            insertionSort(from + range.from, from + range.to, range.word);
            settle(range);
            return;
        }
        // The first word in which the names differ. Past a name's end its words are zero, so when
        // all the words are alike the names agree so far; they go on if any is longer.
        std::uint64_t varying = 0;
        for (;;) {
            const std::uint64_t first = from[range.from].words[range.word];
            for (std::uint32_t i = range.from; i < range.to; ++i)
                varying |= from[i].words[range.word] ^ first;
            if (varying != 0)
                break;
            if (range.word + 1 < kWords) {
                ++range.word;
                continue;
            }
            const std::size_t depth = range.base + kNameHeadBytes;
            bool goesOn = false;
            for (std::uint32_t i = range.from; i < range.to; ++i)
                goesOn |= from[i].length > depth;
            if (!goesOn)
                break;
            range.base = depth;
            range.word = 0;
            for (std::uint32_t i = range.from; i < range.to; ++i)
                for (std::size_t w = 0; w < kWords; ++w)
                    from[i].words[w] = nameWord(text_, start_[from[i].record], from[i].length, depth + 8 * w);
        }
        if (varying == 0) {
            // The names differ at most in NUL bytes against their ends: each is the start of the
            // longer ones, so the shorter comes first.
            std::stable_sort(from + range.from, from + range.to,
                             [](const NameHead& a, const NameHead& b) { return a.length < b.length; });
            settle(range);
            return;
        }
        // The digit: the 8 highest bits in which the names of the range differ, gathered. The
        // bits between them are alike in all these names, so the digits order the records as
        // their words do, and each pass spends all its 8 bits on differences.
        const std::uint32_t count = range.to - range.from;
        std::uint8_t* const digits = digits_.get() + range.from;
        gather_(from + range.from, count, range.word, highestBits(varying), digits);
        std::array<std::uint32_t, 256> counts{};
        for (std::uint32_t i = 0; i < count; ++i)
            ++counts[digits[i]];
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
            if (c == 1 && !range.inSpare)
                items_[start] = to[start];
            else if (c > 1)
                pending_.push_back({start, start + c, range.base, range.word, !range.inSpare});
            start += c;
        }
    }

    std::string_view text_;
    NameHead* items_;
    const std::vector<std::uint32_t>& start_;
    std::unique_ptr<NameHead[]> spare_;
    std::unique_ptr<std::uint8_t[]> digits_;
    GatherDigits gather_;
    std::vector<PendingRange> pending_;
};

} // namespace

std::vector<std::uint32_t> sortedByName(std::string_view text, std::vector<NameHead> names,
                                        const std::vector<std::uint32_t>& start, BitGather gather)
{
    // The records are spread over the buckets in their order, and the few records of a small
    // range are put in order by insertion, so records with equal names keep their order.
    if (names.size() > 1)
        NameSorter(text, names, start, gather).run();
    std::vector<std::uint32_t> order(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        order[i] = names[i].record;
    return order;
}

} // namespace folio
