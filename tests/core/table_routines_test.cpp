/*
 * Checks the Grid table and the routines that delete, compact, sort and swap its rows, with and
 * without a title row. Small tables pin down the edge cases. Random tables are then sorted by
 * sortGrid and, as a copy, by a plain bubble sort; both must agree in every cell and in the number
 * of progress steps. The generators have a fixed seed, so a failing round can be repeated with the
 * same data. The sorts take 0 as the title row, or -1 for none.
 */
#include "core/base/Grid.h"
#include "core/base/TableRoutines.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace folio;
using namespace folio::test;

namespace {

// A sheet-style table (title row) or a catalog-style table (none) from column-0 names,
// with the row number in column 1 so that row identity survives a sort.
Grid table(const std::vector<std::string>& names, bool titleRow, int cols = 2)
{
    Grid g(cols, titleRow ? 1 : 0, titleRow, 0);
    g.rows().clear();
    if (titleRow)
        g.rows().push_back(Grid::Row(static_cast<std::size_t>(cols), "T"));
    int i = 0;
    for (const auto& n : names) {
        Grid::Row row(static_cast<std::size_t>(cols));
        row[0] = n;
        row[1] = std::to_string(i++);
        g.rows().push_back(row);
    }
    // Short tables are filled up to two rows, so one name without a title gives that name and a
    // blank row, which the expected columns include.
    while (g.rowCount() < 2)
        g.rows().push_back(Grid::Row(static_cast<std::size_t>(cols)));
    return g;
}

// The bubble sort the table routines are defined by, on a plain copy, for comparison.
std::int64_t referenceBubbleSort(Grid& g, int key, int titleRow)
{
    removeEmptyRows(g);
    // Counts comparisons, including those of the last pass, which swaps nothing. For b, a without
    // titles, one step swaps them and one more finds them in order: 2.
    std::int64_t steps = 0;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // With titleRow 0 the first row compared is 1, with -1 it is 0. Stopping one row early
        // keeps r + 1 inside the table.
        for (int r = titleRow + 1; r < g.rowCount() - 1; ++r) {
            ++steps;
            // The strict comparison keeps equal keys in their order; with >= they would be swapped
            // on every pass and the loop would not end. A row with an empty name stays where it
            // is, whatever its key.
            if (g.cell(key, r) > g.cell(key, r + 1) && !g.cell(0, r).empty() && !g.cell(0, r + 1).empty()) {
                std::swap(g.row(r), g.row(r + 1));
                swapped = true;
            }
        }
    }
    return steps;
}

// Joins none, one or two pieces, so empty and repeated texts are common. The piece with the NUL
// byte needs its explicit length, because a plain literal would end there.
std::string randomText(std::mt19937& rng)
{
    // Long shared beginnings, bytes above 127 and NUL bytes test the packed prefixes.
    static const std::string pieces[] = {
        "",  "a",  "B", "Field Ration", "Field Rations", "Field Ra", std::string("\0x", 2), "\xe9t\xe9", "10",
        "9", "12", " "};
    std::string s;
    const int n = static_cast<int>(rng() % 3);
    for (int i = 0; i < n; ++i)
        s += pieces[rng() % std::size(pieces)];
    return s;
}

} // namespace

TEST(Grid, AppendFillsAnEmptyTableFirstThenGrows)
{
    Grid g(3, 2, true, 0);
    EXPECT_TRUE(g.isEmpty());
    // The first append uses the blank row 1 below the titles and returns its number; the next has
    // to add a row.
    EXPECT_EQ(g.append({"a", "", "x"}), 1);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.append({"b"}), 2);
    EXPECT_EQ(g.rowCount(), 3);
    // an empty cell of an earlier row is never filled by an append
    EXPECT_EQ(g.cell(1, 1), "");
    EXPECT_EQ(g.append({"c", "y", "z"}), 3);
    EXPECT_EQ(g.cell(1, 1), "");
    EXPECT_EQ(g.cell(1, 3), "y");
}

TEST(Grid, RowsReusedAfterAClearComeBackEmpty)
{
    Grid g = table({"a", "b", "c"}, false, 3);
    // The value is cleared and the table then grown from two rows to five. If a reused row kept
    // its cells, this text would turn up again.
    g.setCell(2, 2, "old");
    g.clearAll();
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"", ""}));
    g.setRowCount(4);
    g.addRow();
    for (int r = 0; r < g.rowCount(); ++r)
        EXPECT_EQ(g.row(r), Grid::Row(3)) << "row " << r;
    Grid copy = g;
    EXPECT_EQ(copy.rows(), g.rows());
    g.clearData();
    EXPECT_EQ(g.append({"x"}), 0);
    EXPECT_EQ(g.row(0), (Grid::Row{"x", "", ""}));
}

TEST(Grid, KeyColumnDecidesEmptiness)
{
    Grid gear(2, 2, true, 1);
    // The key column is 1, so the append still takes this row and replaces the quantity 3 with its
    // own 1.
    gear.setCell(0, 1, "3"); // a quantity without an item: still empty
    EXPECT_TRUE(gear.isEmpty());
    EXPECT_EQ(gear.append({"1", "Rope"}), 1);
    EXPECT_EQ(gear.cell(0, 1), "1");
}

TEST(Grid, ClearDataKeepsTitlesAndOneEmptyRow)
{
    Grid g = table({"a", "b", "c"}, true);
    g.clearData();
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(0, 0), "T");
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"T", ""}));
    EXPECT_EQ(g.currentRow(), 1);
}

TEST(Grid, FindIgnoresCaseTakesFirstAndSkipsTitleRow)
{
    Grid g = table({"Rope", "ROPE", "Lamp"}, true);
    g.setCell(0, 0, "rope"); // a title that happens to match is not data
    // Rows 0, 1 and 2 all match when case is ignored; the title row is skipped and row 1 wins over
    // row 2.
    EXPECT_EQ(g.find(0, "rope"), 1);
    EXPECT_EQ(g.find(0, "lamp"), 3);
    EXPECT_EQ(g.find(0, "Tent"), -1);
}

TEST(Grid, EveryChangeOfContentRenewsTheRevisionAndTheSelectionDoesNot)
{
    using Change = void (*)(Grid&);
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // type. A new entry must do the same.
    const std::pair<const char*, Change> changes[] = {
        {"setCell", [](Grid& g) { g.setCell(1, 1, "x"); }},
        {"append", [](Grid& g) { g.append({"C"}); }},
        {"addRow", [](Grid& g) { g.addRow(); }},
        {"insertRow", [](Grid& g) { g.insertRow(1); }},
        {"removeRow", [](Grid& g) { g.removeRow(2); }},
        {"setRowCount", [](Grid& g) { g.setRowCount(5); }},
        {"clearData", [](Grid& g) { g.clearData(); }},
        {"clearAll", [](Grid& g) { g.clearAll(); }},
        {"setTitles",
         [](Grid& g) {
             g.setTitles({"Name", "Cost"});
         }},
        {"writable row", [](Grid& g) { g.row(1)[0] = "Z"; }},
        {"writable rows", [](Grid& g) { g.rows()[1][0] = "Z"; }},
        {"copy assigned", [](Grid& g) { g = Grid(g); }},
        {"sortGrid", [](Grid& g) { sortGrid(g, 0, nullptr, 0); }},
        {"deleteRow", [](Grid& g) { deleteRow(g, 1); }},
        {"removeEmptyRows", [](Grid& g) { removeEmptyRows(g); }},
        {"swapRows", [](Grid& g) { swapRows(g, 1, 2); }},
        // A table moved from has lost its rows: it must not pass for the table it was.
        {"moved from", [](Grid& g) { const Grid taken(std::move(g)); }},
        {"move assigned from",
         [](Grid& g) {
             Grid other{2, 2, true, 0};
             other = std::move(g);
         }},
        {"swapped",
         [](Grid& g) {
             Grid other{2, 2, true, 0};
             std::swap(g, other);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Grid g{2, 2, true, 0};
        // B lands in row 1 and A in row 2, so the row numbers used above exist and sorting has
        // something to move.
        g.append({"B", "2"});
        g.append({"A", "1"});
        const auto before = g.revision();
        change(g);
        EXPECT_NE(g.revision(), before);
    }

    Grid g{2, 2, true, 0};
    g.append({"B", "2"});
    g.append({"A", "1"});
    const auto before = g.revision();
    g.setCurrent(1, 2);
    EXPECT_EQ(g.cell(0, 2), "A");
    EXPECT_EQ(g.find(0, "a"), 2);
    EXPECT_EQ(g.revision(), before);
    // A copy shares the content but not the revision.
    const Grid copy = g;
    EXPECT_NE(copy.revision(), g.revision());
}

TEST(Grid, CurrentRowNeverOnTheTitleRow)
{
    Grid g(2, 2, true, 0);
    g.setCurrent(1, 0);
    EXPECT_EQ(g.currentRow(), 1);
    // The column comes first, then the row. Both lie beyond this table of two columns and two rows
    // and are pulled back to 1.
    g.setCurrent(5, 9);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.currentCol(), 1);
}

// Rows below the deleted one move up, and a blank row is added at the end if fewer than two would
// remain: a, b without a becomes b and a blank.
TEST(deleteRow, MovesRowsUpAndNeverLeavesFewerThanTwoRows)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool title;
        int row;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"only data row of a sheet table", {"a"}, true, 1, {"T", ""}},
        {"middle row", {"a", "b", "c"}, true, 2, {"T", "a", "c"}},
        {"last row", {"a", "b", "c"}, true, 3, {"T", "a", "b"}},
        {"first of two catalog rows", {"a", "b"}, false, 0, {"b", ""}},
        {"second of two catalog rows", {"a", "b"}, false, 1, {"a", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g = table(c.names, c.title);
        deleteRow(g, c.row);
        EXPECT_EQ(column(g, 0), c.after);
    }
}

TEST(removeEmptyRows, RemovesRowsWithoutANameKeepingOrder)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool title;
        std::vector<std::string> after;
    };
    // Adjacent empty rows matter because a loop that steps on after each removal would skip the
    // second. When all four rows go, two blank ones are left.
    const Case cases[] = {
        {"two adjacent empty rows", {"a", "", "", "b"}, false, {"a", "b"}},
        {"all rows empty", {"", "", "", ""}, false, {"", ""}},
        {"one record and its empty growth row", {"a", ""}, false, {"a", ""}},
        {"empties first, title kept", {"", "x", "", "y", ""}, true, {"T", "x", "y"}},
        {"a blank-only name is a name", {" ", ""}, false, {" ", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g = table(c.names, c.title);
        removeEmptyRows(g);
        EXPECT_EQ(column(g, 0), c.after);
    }
    // a never-cleared catalog table of one row stays at one row
    Grid single(3, 1, false, 0);
    removeEmptyRows(single);
    EXPECT_EQ(single.rowCount(), 1);
}

TEST(sortGrid, OrdersByBytesKeepsEqualKeysAndTitleRow)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool title;
        std::vector<std::string> after;
    };
    // Text is compared byte by byte, so 100 comes before 20, and 12 before 9. The literal with
    // \xC9 is split before cu because c is a hex digit and would be read as part of the escape.
    const Case cases[] = {
        {"capitals first", {"apple", "Banana", "cherry"}, false, {"Banana", "apple", "cherry"}},
        {"numbers as text", {"10", "9", "12"}, true, {"T", "10", "12", "9"}},
        {"costs as text", {"20", "100"}, true, {"T", "100", "20"}},
        {"prefix first", {"ab", "a", "abc"}, false, {"a", "ab", "abc"}},
        {"bytes above 127 after ASCII",
         {"\xC9"
          "cu",
          "Zed"},
         false,
         {"Zed", "\xC9"
                 "cu"}},
        {"empty names removed first", {"b", "", "a"}, false, {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g = table(c.names, c.title);
        sortGrid(g, 0, nullptr, c.title ? 0 : -1);
        EXPECT_EQ(column(g, 0), c.after);
    }

    // Column 1 holds the starting positions: a was 3, b was 1, and the three x rows must keep
    // their order 0, 2, 4.
    Grid stable = table({"x", "b", "x", "a", "x"}, false);
    sortGrid(stable, 0, nullptr, -1);
    EXPECT_EQ(column(stable, 1), (std::vector<std::string>{"3", "1", "0", "2", "4"}));
}

TEST(sortGrid, MatchesTheBubbleSortOnRandomTablesIncludingProgress)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const bool title = round % 2 == 0;
        const int n = 1 + static_cast<int>(rng() % 40);
        Grid g(3, 2, title, 0);
        g.rows().clear();
        if (title)
            g.rows().push_back({"Weapon", "Skill", "Dmg"});
        for (int i = 0; i < n; ++i) {
            // small alphabets give many equal keys; some empty names
            std::string name = rng() % 6 == 0 ? "" : std::string(1, static_cast<char>('a' + rng() % 4));
            std::string key(1 + rng() % 2, static_cast<char>('A' + rng() % 3));
            // Column 2 records the original position, so a sort that disturbed rows with equal
            // keys would fail the comparison even with the keys in order.
            g.rows().push_back({name, key, std::to_string(i)});
        }
        while (g.rowCount() < 2)
            g.rows().push_back(Grid::Row(3));
        const int key = static_cast<int>(rng() % 2);
        Grid expected = g;
        const std::int64_t steps = referenceBubbleSort(expected, key, title ? 0 : -1);
        CountingProgress progress;
        sortGrid(g, key, &progress, title ? 0 : -1);
        ASSERT_EQ(g.rows(), expected.rows()) << "round " << round;
        // However sortGrid reaches the order, it must report as many steps as the bubble sort
        // makes comparisons, the last pass without swaps included.
        EXPECT_EQ(progress.value, steps) << "round " << round;
        EXPECT_EQ(progress.resets, 1);
    }
}

TEST(swapRows, ExchangesEveryCell)
{
    Grid g(10, 3, true, 0);
    for (int c = 0; c < 10; ++c) {
        g.setCell(c, 1, "a" + std::to_string(c));
        g.setCell(c, 2, "b" + std::to_string(c));
    }
    swapRows(g, 1, 2);
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(g.cell(c, 1), "b" + std::to_string(c));
        EXPECT_EQ(g.cell(c, 2), "a" + std::to_string(c));
    }
}

TEST(sortGrid, MatchesTheBubbleSortOnLongSharedPrefixesAndHighBytes)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        const bool title = round % 2 == 0;
        const int rows = 1 + static_cast<int>(rng() % 12);
        Grid a{3, rows + (title ? 1 : 0), title, 0};
        for (int r = a.firstDataRow(); r < a.rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                a.setCell(c, r, randomText(rng));
        if (title)
            a.setTitles({"Name", "B", "C"});
        Grid b = a;
        // With column 1 or 2 as the key, the key itself can be empty while the row stays, since a
        // row is dropped for its empty column 0.
        const int key = static_cast<int>(rng() % 3);
        CountingProgress progress;
        sortGrid(a, key, &progress, title ? 0 : -1);
        const std::int64_t steps = referenceBubbleSort(b, key, title ? 0 : -1);
        ASSERT_EQ(a.rows(), b.rows()) << "round " << round;
        ASSERT_EQ(progress.value, steps) << "round " << round;
    }
}

TEST(removeEmptyRows, KeepsAnEmptyTitleRow)
{
    Grid g{2, 4, true, 1};
    // The grid's key column is 1, yet this row is kept for its text in column 0, so
    // removeEmptyRows goes by column 0. The other two data rows go, and the title row stays
    // although it is empty there too.
    g.setCell(0, 2, "x");
    removeEmptyRows(g);
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(0, 0), "");
    EXPECT_EQ(g.cell(0, 1), "x");
}
