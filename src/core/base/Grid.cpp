/*
 * Changes a table's rows while keeping two things in step with them: the revision, marked as spent
 * by whatever alters cells or rows, and the selected row. Routines that can shorten the table end
 * by pulling the selection back onto its data rows. A new revision number is drawn only when
 * someone asks for one.
 */
#include "core/base/Grid.h"

#include "core/base/Text.h"

#include <algorithm>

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
    // The program runs on one thread: a plain counter numbers the revisions.
    static std::uint64_t next = 1;
    // Zero means spent, which is why the counter starts at 1. Calls with no change in between
    // return the same number.
    if (value == 0)
        value = next++;
    return value;
}

void Grid::setCell(int col, int row, std::string text)
{
    // The writable row() spends the revision, and both lookups throw std::out_of_range for a bad
    // index.
    this->row(row).at(static_cast<std::size_t>(col)) = std::move(text);
}

Grid::Row& Grid::addRow()
{
    touch();
    return rows_.emplace_back(static_cast<std::size_t>(columns_));
}

void Grid::setRowCount(int n)
{
    touch();
    rows_.resize(static_cast<std::size_t>(std::max(n, 1)), Row(static_cast<std::size_t>(columns_)));
    fixCurrent();
}

void Grid::insertRow(int at)
{
    touch();
    rows_.insert(rows_.begin() + at, Row(static_cast<std::size_t>(columns_)));
}

void Grid::removeRow(int at)
{
    touch();
    rows_.erase(rows_.begin() + at);
    fixCurrent();
}

bool Grid::isEmpty() const
{
    const auto first = static_cast<std::size_t>(firstDataRow());
    // A table holding nothing but its title row counts as empty, so append() may have to create
    // the row it fills.
    return first >= rows_.size() || rows_[first][static_cast<std::size_t>(keyColumn_)].empty();
}

int Grid::append(const Row& cells)
{
    touch();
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
    for (std::size_t c = 0; c < row.size(); ++c)
        row[c] = c < cells.size() ? cells[c] : std::string();
    return target;
}

void Grid::clearData()
{
    touch();
    const auto first = static_cast<std::size_t>(firstDataRow());
    // Rows that resize adds start with no cells at all; the loop gives them one per column.
    rows_.resize(std::max<std::size_t>(first + 1, 2));
    for (std::size_t r = first; r < rows_.size(); ++r)
        rows_[r].assign(static_cast<std::size_t>(columns_), std::string());
    fixCurrent();
}

void Grid::clearAll()
{
    touch();
    rows_.assign(2, Row(static_cast<std::size_t>(columns_)));
    fixCurrent();
}

void Grid::setTitles(const std::vector<std::string_view>& titles)
{
    if (!titleRow_)
        return;
    touch();
    for (std::size_t c = 0; c < titles.size() && c < static_cast<std::size_t>(columns_); ++c)
        rows_[0][c] = std::string(titles[c]);
}

int Grid::find(int col, std::string_view name) const
{
    for (int r = firstDataRow(); r < rowCount(); ++r)
        if (equalsIgnoreCase(cell(col, r), name))
            return r;
    return -1;
}

void Grid::setCurrent(int col, int row)
{
    currentCol_ = std::clamp(col, 0, columns_ - 1);
    currentRow_ = row;
    fixCurrent();
}

void Grid::fixCurrent()
{
    // With a title row and no data rows, rowCount() - 1 is 0, below the first data row 1; std::max
    // keeps the bounds in the order std::clamp requires.
    currentRow_ = std::clamp(currentRow_, firstDataRow(), std::max(firstDataRow(), rowCount() - 1));
}

} // namespace folio
