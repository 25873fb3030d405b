#include "core/base/TableRoutines.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace folio {

void deleteRow(Grid& grid, int row)
{
    if (row < 0 || row >= grid.rowCount())
        return;
    if (grid.rowCount() > 2) {
        grid.removeRow(row);
        return;
    }
    auto& rows = grid.rows();
    for (int r = row; r + 1 < grid.rowCount(); ++r)
        rows[static_cast<std::size_t>(r)] = rows[static_cast<std::size_t>(r) + 1];
    rows.back().assign(static_cast<std::size_t>(grid.colCount()), std::string());
}

void removeEmptyRows(Grid& grid)
{
    auto& rows = grid.rows();
    const std::size_t before = rows.size();
    // The title row of a table that has one stays, also while its titles are not written yet.
    const auto from = rows.begin() + (grid.hasTitleRow() && !rows.empty() ? 1 : 0);
    rows.erase(std::remove_if(from, rows.end(), [](const Grid::Row& r) { return r[0].empty(); }), rows.end());
    // deleteRow never shrinks a table below 2 rows: the removed rows' places are kept as
    // empty rows at the end.
    const std::size_t floor = std::min<std::size_t>(before, 2);
    if (rows.size() < floor)
        rows.resize(floor, Grid::Row(static_cast<std::size_t>(grid.colCount())));
    grid.setCurrent(grid.currentCol(), grid.currentRow());
}

namespace {

// A row's sort key: the text compared byte by byte, with its first 24 bytes packed big-endian
// (zero-padded) so that most comparisons are settled without reaching the text itself. Texts
// that agree on the packed bytes (or differ there only by a NUL against the padding) are
// compared whole.
struct SortKey {
    static constexpr std::size_t kWords = 3;

    SortKey() = default;
    SortKey(std::string_view t, int row) : text(t), index(row)
    {
        for (std::size_t w = 0; w < kWords; ++w) {
            std::uint64_t p = 0;
            for (std::size_t i = w * 8; i < w * 8 + 8; ++i)
                p = (p << 8) | (i < t.size() ? static_cast<unsigned char>(t[i]) : 0u);
            prefix[w] = p;
        }
    }

    friend bool operator<(const SortKey& a, const SortKey& b) noexcept
    {
        for (std::size_t w = 0; w < kWords; ++w)
            if (a.prefix[w] != b.prefix[w])
                return a.prefix[w] < b.prefix[w];
        if (a.text != b.text)
            return a.text < b.text;
        return a.index < b.index; // rows of the same name keep their order
    }

    std::uint64_t prefix[kWords] = {};
    std::string_view text;
    int index = 0;
};

} // namespace

void sortGrid(Grid& grid, int keyColumn, SortProgress* progress, int titleRow)
{
    removeEmptyRows(grid);
    if (progress)
        progress->reset();

    auto& rows = grid.rows();
    const int first = titleRow + 1;
    const int last = grid.rowCount() - 1;
    if (first >= last)
        return; // no adjacent pair: the bubble sort makes no pass step

    // Rows with an empty first cell are never swapped, so they split the table into blocks
    // that are sorted on their own.
    std::int64_t passes = 1;
    const auto key = static_cast<std::size_t>(keyColumn);
    int start = first;
    while (start <= last) {
        if (rows[static_cast<std::size_t>(start)][0].empty()) {
            ++start;
            continue;
        }
        int end = start;
        while (end <= last && !rows[static_cast<std::size_t>(end)][0].empty())
            ++end;
        const auto n = static_cast<std::size_t>(end - start);
        if (n > 1) {
            auto base = rows.begin() + start;
            // The row each place takes, by the keys, which need no buffer to be sorted.
            std::vector<std::uint32_t> order(n);
            {
                std::vector<SortKey> keys(n);
                for (std::size_t i = 0; i < n; ++i)
                    keys[i] = SortKey(base[static_cast<std::ptrdiff_t>(i)][key], static_cast<int>(i));
                std::sort(keys.begin(), keys.end());
                for (std::size_t i = 0; i < n; ++i)
                    order[i] = static_cast<std::uint32_t>(keys[i].index);
            }
            passes = std::max(passes, bubbleSortPasses(order));
            // The rows moved into their places in place, one cycle of the order after another.
            for (std::size_t i = 0; i < n; ++i) {
                if (order[i] == i)
                    continue;
                Grid::Row held = std::move(base[static_cast<std::ptrdiff_t>(i)]);
                std::size_t j = i;
                while (order[j] != i) {
                    const std::size_t from = order[j];
                    base[static_cast<std::ptrdiff_t>(j)] = std::move(base[static_cast<std::ptrdiff_t>(from)]);
                    order[j] = static_cast<std::uint32_t>(j);
                    j = from;
                }
                base[static_cast<std::ptrdiff_t>(j)] = std::move(held);
                order[j] = static_cast<std::uint32_t>(j);
            }
        }
        start = end;
    }
    if (progress)
        progress->advance(passes * (last - first));
}

std::int64_t bubbleSortPasses(const std::vector<std::uint32_t>& order)
{
    std::int64_t largestMoveUp = 0;
    for (std::size_t p = 0; p < order.size(); ++p)
        largestMoveUp =
            std::max(largestMoveUp, static_cast<std::int64_t>(order[p]) - static_cast<std::int64_t>(p));
    return largestMoveUp + 1;
}

void swapRows(Grid& grid, int rowA, int rowB)
{
    std::swap(grid.row(rowA), grid.row(rowB));
}

} // namespace folio
