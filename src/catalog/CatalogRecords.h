#pragma once
// The records of a catalog file found in its bytes without copying them: where each record starts,
// the order of their names, and the table rows that are split into cells only when first looked at.
#include "sheet/Grid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// The records of a catalog text with a name, in the text's order: where each starts and how long
// its name (its first line) is. Records whose name is empty are left out, as the growth rule
// overwrites them and the clean-up removes what is left of them. The text ends at its first Ctrl-Z
// (textLength); at most kMaxIndexedText bytes are looked at.
struct RecordIndex {
    std::size_t textLength = 0;
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> nameLength;

    std::size_t size() const noexcept { return start.size(); }
    std::string_view name(std::string_view text, std::size_t i) const noexcept
    {
        return text.substr(start[i], nameLength[i]);
    }
};

RecordIndex indexRecords(std::string_view text, int fieldsPerRecord);

// The record numbers in the order of their names compared byte by byte (unsigned); records with
// equal names keep the text's order.
std::vector<std::uint32_t> sortedByName(std::string_view text, const RecordIndex& index);

// Table rows holding the records of a catalog text: row i is the record starting at starts[i],
// split into lines (fields beyond the table's columns dropped, missing ones empty) when the table
// first looks at it.
class CatalogTextRows : public LazyRows {
public:
    CatalogTextRows(std::shared_ptr<const std::string> bytes, std::size_t textLength, int fieldsPerRecord,
                    std::vector<std::uint32_t> starts);

    std::size_t size() const override { return starts_.size(); }
    void fill(std::size_t index, std::vector<std::string>& cells) const override;
    std::string_view firstCell(std::size_t index) const override;

private:
    std::string_view text() const noexcept { return std::string_view(*bytes_).substr(0, textLength_); }

    std::shared_ptr<const std::string> bytes_;
    std::size_t textLength_;
    int fields_;
    std::vector<std::uint32_t> starts_;
};

} // namespace folio
