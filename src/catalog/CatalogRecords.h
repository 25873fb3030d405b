#pragma once
// The records of a catalog file found in its bytes without copying them: where each record starts,
// the order of their names, and the table rows that are split into cells only when first looked at.
#include "catalog/FileBytes.h"
#include "sheet/Grid.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace folio {

// Splits text into lines: a line ends at CR, and one LF right after the CR is skipped. A last line
// without a CR ends with the text.
class LineReader {
public:
    explicit LineReader(std::string_view data, std::size_t from = 0) : data_(data), pos_(from) {}

    bool atEnd() const noexcept { return pos_ >= data_.size(); }

    // The next line; past the end, an empty line.
    std::string_view next() noexcept
    {
        if (atEnd())
            return {};
        const std::size_t cr = data_.find('\r', pos_);
        std::string_view line;
        if (cr == std::string_view::npos) {
            line = data_.substr(pos_);
            pos_ = data_.size();
        } else {
            line = data_.substr(pos_, cr - pos_);
            pos_ = cr + 1;
            if (pos_ < data_.size() && data_[pos_] == '\n')
                ++pos_;
        }
        return line;
    }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

// The byte that ends a catalog file's text (Ctrl-Z).
constexpr char kCatalogEnd = '\x1a';

// The largest text whose records can be indexed (offsets are 32-bit).
constexpr std::size_t kMaxIndexedText = 0xFFFFFFFFu;

// The 8 bytes from `depth` on of the name [start, start + length) in `text`, as a big-endian word,
// zero-padded past the name's end: names whose words differ are ordered by them.
inline std::uint64_t nameWord(std::string_view text, std::size_t start, std::size_t length, std::size_t depth) noexcept
{
    if (depth >= length)
        return 0;
    const std::size_t from = start + depth;
    const std::size_t available = length - depth;
    std::uint64_t word = 0;
    if (from + 8 <= text.size()) {
        std::memcpy(&word, text.data() + from, 8);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
    } else {
        for (std::size_t i = 0; i < 8; ++i)
            word = (word << 8) | (i < available ? static_cast<unsigned char>(text[from + i]) : 0u);
    }
    return available >= 8 ? word : word & ~(~std::uint64_t{0} >> (8 * available));
}

// How many bytes of a name its head carries.
constexpr std::size_t kNameHeadBytes = 32;

// What ordering a record's name looks at first: its first kNameHeadBytes bytes as big-endian words,
// zero-padded past its end; and which record it names and where in the text it starts. A name ends
// at the first CR after its start, or with the text.
struct NameHead {
    std::array<std::uint64_t, kNameHeadBytes / 8> words;
    std::uint32_t record;
    std::uint32_t start;
};

// The masks that keep the bytes of a name of `length` (0 to kNameHeadBytes) in each word of its head.
struct NameHeadMasks {
    std::array<std::array<std::uint64_t, kNameHeadBytes / 8>, kNameHeadBytes + 1> byLength{};

    constexpr NameHeadMasks()
    {
        for (std::size_t length = 0; length <= kNameHeadBytes; ++length) {
            for (std::size_t w = 0; w < kNameHeadBytes / 8; ++w) {
                const std::size_t inName = length > 8 * w ? std::min<std::size_t>(length - 8 * w, 8) : 0;
                byLength[length][w] = inName == 0 ? 0 : ~std::uint64_t{0} << (64 - 8 * inName);
            }
        }
    }
};
inline constexpr NameHeadMasks kNameHeadMasks{};

// The head of the name [start, start + length) of `text`: the words nameWord gives at 0, 8, 16 and
// 24 bytes. Where the text has the bytes, the name's bytes are kept by masks, without a branch on
// the name's length.
inline void takeNameHead(std::string_view text, std::size_t start, std::size_t length, NameHead& head) noexcept
{
    if (start + kNameHeadBytes > text.size()) {
        for (std::size_t w = 0; w < head.words.size(); ++w)
            head.words[w] = nameWord(text, start, length, 8 * w);
        return;
    }
    std::array<std::uint64_t, kNameHeadBytes / 8> words;
    std::memcpy(words.data(), text.data() + start, kNameHeadBytes);
    const auto& masks = kNameHeadMasks.byLength[std::min(length, kNameHeadBytes)];
    for (std::size_t w = 0; w < words.size(); ++w) {
        std::uint64_t word = words[w];
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        head.words[w] = word & masks[w];
    }
}

// An allocator whose new elements of a trivial type are left unset, for room that is written
// right after it is made: a vector growing by resize() does not fill it first.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// Positions in a text, made room for ahead of finding them.
using TextPositions = std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>>;

// The records of a catalog text with a name, in the text's order: where each starts, and the head
// of its name (its first line). Records whose name is empty are left out, as the growth rule
// overwrites them and the clean-up removes what is left of them. The text ends at its first Ctrl-Z
// (textLength); at most kMaxIndexedText bytes are looked at.
struct RecordIndex {
    std::size_t textLength = 0;
    TextPositions start;
    std::vector<NameHead> names;

    std::size_t size() const noexcept { return start.size(); }
};

// Finds the records of a catalog text while its bytes come in, so each piece of a file is looked
// at while it is fresh in the cache: feed() takes the text read so far (it only grows at its end),
// finish() the whole text.
class RecordIndexer {
public:
    explicit RecordIndexer(int fieldsPerRecord, std::size_t expectedBytes = 0);

    void feed(std::string_view textSoFar);
    RecordIndex finish(std::string_view text);

private:
    // Looks at the bytes [scanned_, stop) of `text`; a CR's next byte must be in `text`, unless
    // the text ends there.
    void scan(std::string_view text, std::size_t stop);
    void addRecord(std::string_view text, std::size_t start, std::size_t length);

    int fields_;
    int field_ = 0;
    std::size_t scanned_ = 0;
    std::size_t lineStart_ = 0;
    bool ended_ = false;
    RecordIndex index_;
};

RecordIndex indexRecords(std::string_view text, int fieldsPerRecord);

// How the name sort gathers the bits of a digit: with the processor's instruction for it where
// there is one, or bit by bit. Both give the same digits (tests compare them).
enum class BitGather { Fastest, BitByBit };

// The record numbers of `names` (the heads of the names of records 0 to names.size() - 1 in `text`,
// which ends where the catalog's text ends) in the order of their names compared byte by byte
// (unsigned); records with equal names keep their order.
std::vector<std::uint32_t> sortedByName(std::string_view text, std::vector<NameHead> names,
                                        BitGather gather = BitGather::Fastest);


// A catalog's records as its table holds them: where each starts, in the order of the table's rows
// (by name, or the file's order); where the text ends; and how many passes the table's bubble sort
// would have taken (1 for an unsorted catalog).
struct CatalogOrder {
    std::size_t textLength = 0;
    TextPositions starts;
    std::int64_t passes = 1;

    bool operator==(const CatalogOrder&) const = default;
};

// The index's records in the order of the table's rows: by name when `sorted`, else as they are.
CatalogOrder orderRecords(std::string_view text, RecordIndex index, bool sorted);

// Where the lines of a text end: the CRs before the first Ctrl-Z, and where the looking stopped
// (at that Ctrl-Z, or where the text looked at ended).
struct LineEnds {
    TextPositions crs;
    std::size_t stop = 0;
    bool ctrlZ = false;
};

// Looks at the bytes [from, to) of `text` for line ends, adding them to `ends`; true if it stopped
// at a Ctrl-Z.
bool findLineEnds(std::string_view text, std::size_t from, std::size_t to, LineEnds& ends);

// Putting the names of records in order, as sortedByName does, in two lanes (see TwoLanes.h) that
// take the steps survey, spread, scatter and finish in turn. The items [0, split) are lane 0's,
// the ones after lane 1's, records numbered from 0 on; `text` ends where the catalog's text ends.
// `spare`, `digits` and `order` have room for as many entries as there are items. `order` gets where
// each record starts, in the order of their names; the items and the spare are left as the work
// left them. The first step spreads all the records over buckets by their first differing bits; the
// lanes then take the buckets one at a time, the largest first, each the next one not yet taken,
// so a lane that runs slower takes fewer. The lanes only gain where the names differ early and in
// many ways, as they do in a large catalog.
class NameOrderInLanes {
public:
    NameOrderInLanes(std::string_view text, NameHead* items, NameHead* spare, std::uint8_t* digits,
                     std::uint32_t* order, std::size_t split, BitGather gather = BitGather::Fastest);

    // `items`: how many items the lane has; lane 1's end with the last record, lane 0's at `split`.
    void survey(int lane, std::size_t items);
    void spread(int lane);
    void scatter(int lane);
    // Puts the lane's share of the ranges in order; returns how many places up (towards place 0)
    // a record of the lane's share moved at most, 0 if none moved up.
    std::int64_t finish(int lane);

private:
    struct Survey {
        std::array<std::uint64_t, kNameHeadBytes / 8> any{};
        std::array<std::uint64_t, kNameHeadBytes / 8> all{};
    };

    std::string_view text_;
    NameHead* items_;
    NameHead* spare_;
    std::uint8_t* digits_;
    std::uint32_t* order_;
    std::size_t count_;
    std::size_t split_;
    BitGather gather_;
    // The word of the first digit (kNameHeadBytes / 8 if the heads are all alike), and its bits.
    struct FirstDigit {
        std::size_t word;
        std::uint64_t mask;
    };
    FirstDigit firstDigit() const;
    std::array<std::uint32_t, 257> bucketStarts() const;

    std::array<Survey, 2> surveys_{};
    std::array<std::array<std::uint32_t, 256>, 2> counts_{};
    // How many buckets, in the order largest first, have been taken.
    std::atomic<std::uint32_t> taken_{0};
};

// Table rows holding the records of a catalog text: row i is the record starting at starts[i],
// split into lines (fields beyond the table's columns dropped, missing ones empty) when the table
// first looks at it.
class CatalogTextRows : public LazyRows {
public:
    CatalogTextRows(std::shared_ptr<const FileBytes> bytes, std::size_t textLength, int fieldsPerRecord,
                    TextPositions starts);

    std::size_t size() const override { return starts_.size(); }
    void fill(std::size_t index, std::vector<std::string>& cells) const override;
    std::string_view firstCell(std::size_t index) const override;

private:
    std::string_view text() const noexcept { return bytes_->view().substr(0, textLength_); }

    std::shared_ptr<const FileBytes> bytes_;
    std::size_t textLength_;
    int fields_;
    TextPositions starts_;
};

} // namespace folio
