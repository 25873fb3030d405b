/*
 * Keeps the table as plain rows in rows_, optionally followed by data rows that stay in lazy_
 * until someone looks at them. Reads and single-cell writes go through materialized, which splits
 * just the row asked for. Operations that change the row structure first pass through
 * settleLazyRows, after which rows_ is the whole table. Content changes call touch, so the next
 * revision() yields a new number, and rows dropped by releaseRowsFrom wait in spare_ until addRow
 * reuses them.
 */
#include "sheet/Grid.h"

#include "sheet/Text.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace folio {

Grid::Grid(int columns, int rows, bool titleRow, int keyColumn)
    : columns_(columns), titleRow_(titleRow), keyColumn_(keyColumn),
      rows_(static_cast<std::size_t>(std::max(rows, 1)), Row(static_cast<std::size_t>(columns))),
      currentRow_(titleRow ? 1 : 0)
{
    fixCurrent();
}

std::uint64_t Grid::Revision::get() const noexcept
{
    static std::atomic<std::uint64_t> next{1};
    // Zero marks a spent revision, which is why numbering starts at 1. Many changes in a row cost
    // one number, taken at the next call; relaxed order is enough because the numbers only have to
    // differ.
    if (value == 0)
        value = next.fetch_add(1, std::memory_order_relaxed);
    return value;
}

Grid::Row& Grid::materialized(std::size_t r) const
{
    const auto first = static_cast<std::size_t>(firstDataRow());
    if (!lazy_ || r < first)
        return rows_.at(r);
    // With a title row and 3 lazy rows, row 3 is index 2, while row 4 gives index 3 and throws.
    const std::size_t index = r - first;
    if (index >= lazyRows_)
        throw std::out_of_range("Grid: no such row");
    if (const auto found = split_.find(index); found != split_.end())
        return found->second;
    Row cells(static_cast<std::size_t>(columns_));
    lazy_->fill(index, cells); // a failed split leaves the row lazy, not half filled
    // An unordered_map keeps its elements in place when it grows, so a row reference handed out
    // earlier survives later splits, until the lazy rows are settled.
    return split_.emplace(index, std::move(cells)).first->second;
}

void Grid::settleLazyRows(std::size_t keep, SpareRows* spare) const
{
    if (!lazy_)
        return;
    keep = std::min(keep, lazyRows_);
    // The kept rows are split and room is made for them before anything moves.
    std::vector<Row> kept(keep);
    for (std::size_t index = 0; index < keep; ++index) {
        // A row already split may have been edited by setCell, so its cells are taken from split_
        // below; filling it again from lazy_ would lose the edit.
        if (!split_.contains(index)) {
            kept[index].resize(static_cast<std::size_t>(columns_));
            lazy_->fill(index, kept[index]);
        }
    }
    // Reserving here means the insert at the end needs no allocation.
    rows_.reserve(rows_.size() + keep);
    if (spare)
        spare->rows.reserve(spare->rows.size() + split_.size());
    // Nothing below fails.
    for (auto& [index, cells] : split_) {
        if (index < keep) {
            kept[index] = std::move(cells);
        } else if (spare) {
            for (auto& cell : cells)
                cell.clear();
            spare->rows.push_back(std::move(cells));
        }
    }
    rows_.insert(rows_.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    split_.clear();
    // lazyRows_ keeps its old number, which no longer counts because lazyRowCount() looks at lazy_
    // first.
    lazy_.reset();
}

const std::vector<Grid::Row>& Grid::rows() const
{
    unpack();
    return rows_;
}

void Grid::adoptLazyRows(std::shared_ptr<const LazyRows> rows)
{
    touch();
    const auto first = static_cast<std::size_t>(firstDataRow());
    releaseRowsFrom(first);
    if (rows && rows->size() > 0) {
        lazy_ = std::move(rows);
        lazyRows_ = lazy_->size();
        // True only for a single row without a title row: 0 + 1 is 1. With a title row, 1 + 1 is 2
        // and the row stays lazy.
        if (first + lazyRows_ < 2)
            unpack(); // too few to keep lazy: the rows added below come after them
    }
    while (rowCount() < 2)
        addRow();
    fixCurrent();
}

void Grid::setCell(int col, int row, std::string text)
{
    touch();
    materialized(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)) = std::move(text);
}

void Grid::releaseRowsFrom(std::size_t keep)
{
    touch();
    const auto first = static_cast<std::size_t>(firstDataRow());
    // `keep` counts the title row, lazy indexes do not: keeping 3 rows of a titled table settles 2
    // lazy ones.
    settleLazyRows(keep > first ? keep - first : 0, &spare_);
    while (rows_.size() > keep) {
        Row& row = rows_.back();
        for (auto& cell : row)
            cell.clear();
        spare_.rows.push_back(std::move(row));
        rows_.pop_back();
    }
}

Grid::Row& Grid::addRow()
{
    touch();
    unpack();
    if (spare_.rows.empty()) {
        rows_.emplace_back(static_cast<std::size_t>(columns_));
    } else {
        // Spare rows had their cells cleared when dropped, so a reused row is as empty as a new
        // one.
        rows_.push_back(std::move(spare_.rows.back()));
        spare_.rows.pop_back();
    }
    return rows_.back();
}

void Grid::setRowCount(int n)
{
    touch();
    const auto count = static_cast<std::size_t>(std::max(n, 1));
    releaseRowsFrom(count);
    while (rows_.size() < count)
        addRow();
    fixCurrent();
}

void Grid::insertRow(int at)
{
    touch();
    unpack();
    // `at` must lie between 0 and the row count; the row count itself adds at the end.
    rows_.insert(rows_.begin() + at, Row(static_cast<std::size_t>(columns_)));
}

void Grid::removeRow(int at)
{
    touch();
    unpack();
    rows_.erase(rows_.begin() + at);
    // Removing the last row while it is selected moves the selection up: of 4 rows with row 3
    // current, row 2 becomes current.
    fixCurrent();
}

bool Grid::isEmpty() const
{
    const auto first = static_cast<std::size_t>(firstDataRow());
    // The row count is tested first, so a table with only its title row counts as empty instead of
    // throwing.
    return first >= static_cast<std::size_t>(rowCount()) ||
           materialized(first)[static_cast<std::size_t>(keyColumn_)].empty();
}

int Grid::append(const Row& cells)
{
    touch();
    unpack();
    int target;
    if (isEmpty()) {
        target = firstDataRow();
        if (target >= rowCount())
            setRowCount(target + 1);
    } else {
        addRow();
        target = rowCount() - 1;
    }
    Row& row = rows_[static_cast<std::size_t>(target)];
    // Every cell is overwritten, since a row with an empty key cell may still hold text elsewhere.
    // Cells beyond the column count are ignored.
    for (std::size_t c = 0; c < row.size(); ++c)
        row[c] = c < cells.size() ? cells[c] : std::string();
    return target;
}

void Grid::clearData()
{
    touch();
    const auto first = static_cast<std::size_t>(firstDataRow());
    releaseRowsFrom(std::max<std::size_t>(first + 1, 2));
    while (rows_.size() < 2)
        addRow();
    for (std::size_t r = first; r < rows_.size(); ++r)
        for (auto& cell : rows_[r])
            cell.clear();
    fixCurrent();
}

void Grid::clearAll()
{
    touch();
    releaseRowsFrom(2);
    while (rows_.size() < 2)
        addRow();
    for (auto& row : rows_)
        for (auto& cell : row)
            cell.clear();
    fixCurrent();
}

void Grid::setTitles(const std::vector<std::string_view>& titles)
{
    if (!titleRow_)
        return;
    touch();
    // The title row sits in rows_ even while data rows are lazy, so nothing is unpacked. Columns
    // without a new title keep their old one.
    for (std::size_t c = 0; c < titles.size() && c < static_cast<std::size_t>(columns_); ++c)
        rows_[0][c] = std::string(titles[c]);
}

int Grid::find(int col, std::string_view name) const
{
    for (int r = firstDataRow(); r < rowCount(); ++r) {
        // Searching column 0 leaves lazy rows unsplit; any other column splits each row it visits.
        const std::string_view text = col == 0 ? firstCell(r) : std::string_view(cell(col, r));
        if (equalsIgnoreCase(text, name))
            return r;
    }
    return -1;
}

std::string_view Grid::firstCell(int row) const
{
    const auto at = static_cast<std::size_t>(row);
    const auto first = static_cast<std::size_t>(firstDataRow());
    if (lazy_ && at >= first) {
        const std::size_t index = at - first;
        if (index >= lazyRows_)
            throw std::out_of_range("Grid: no such row");
        if (!split_.empty()) {
            if (const auto found = split_.find(index); found != split_.end())
                return found->second.at(0);
        }
        return lazy_->firstCell(index);
    }
    return materialized(at).at(0);
}

void Grid::setCurrent(int col, int row)
{
    currentCol_ = std::clamp(col, 0, columns_ - 1);
    currentRow_ = row;
    fixCurrent();
}

void Grid::fixCurrent()
{
    // With only a title row, rowCount() - 1 is 0 but the lower bound is 1; the inner max keeps the
    // bounds in order, as std::clamp requires.
    currentRow_ = std::clamp(currentRow_, firstDataRow(), std::max(firstDataRow(), rowCount() - 1));
}

} // namespace folio
