#pragma once
// The table routines shared by the sheet's tables and the catalog tables.
#include "core/base/Grid.h"

#include <cstdint>
#include <vector>

namespace folio {

// The progress display that a sort drives: set to 0, then advanced.
class SortProgress {
public:
    virtual ~SortProgress() = default;
    virtual void reset() = 0;
    virtual void advance(std::int64_t steps) = 0;
};

// Deletes one row: the rows below move up; the table then loses its last row unless it has
// only 2 rows, in which case the last row is emptied.
void deleteRow(Grid& grid, int row);

// Removes every row whose cell in column 0 is empty, as deleteRow does from the last row up
// to row 0 (so a table never ends with fewer than 2 rows, nor with fewer than it had if it had
// only one).
// The title row of a table that has one is never removed.
void removeEmptyRows(Grid& grid);

// Sorts the rows below `titleRow` (0 for sheet tables, -1 for catalog tables) ascending by
// `keyColumn`, comparing bytes; equal keys keep their order and rows with an empty first cell
// are never moved. Runs removeEmptyRows first. The result and the progress count are those of a
// bubble sort that swaps adjacent rows until a pass makes no swap; the work is O(n log n).
void sortGrid(Grid& grid, int keyColumn, SortProgress* progress, int titleRow);

// The passes that bubble sort makes over a block of rows to bring them into `order` (their stable
// sorted order, as original positions): a pass moves a row up by at most one place, and the row
// with the most greater keys above it moves up by exactly that many, so the passes are the largest
// upward move plus one pass without a swap.
std::int64_t bubbleSortPasses(const std::vector<std::uint32_t>& order);

// Exchanges the contents of two rows.
void swapRows(Grid& grid, int rowA, int rowB);

} // namespace folio
