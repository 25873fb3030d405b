// SortGrid against the bubble sort it stands for, and the clean-up's care for title rows.
#include "sheet/Grid.h"
#include "sheet/TableRoutines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

using namespace folio;

namespace {

class Counter : public SortProgress {
public:
    void reset() override { value = 0; }
    void advance(std::int64_t steps) override { value += steps; }
    std::int64_t value = -1;
};

// The sort as the sheet defines it: passes of adjacent swaps until a pass makes none.
std::int64_t bubbleSort(Grid& g, int key, int titleRow)
{
    FixupGrid(g);
    std::int64_t steps = 0;
    auto k = static_cast<std::size_t>(key);
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int r = titleRow + 1; r <= g.rowCount() - 2; ++r) {
            ++steps;
            if (g.row(r)[k] > g.row(r + 1)[k] && !g.cell(0, r).empty() && !g.cell(0, r + 1).empty()) {
                std::swap(g.row(r), g.row(r + 1));
                swapped = true;
            }
        }
    }
    return steps;
}

std::string randomText(std::mt19937& rng)
{
    // Long shared beginnings, bytes above 127 and NUL bytes test the packed prefixes.
    static const std::string pieces[] = {"", "a", "B", "Field Ration", "Field Rations", "Field Ra",
                                         std::string("\0x", 2), "\xe9t\xe9", "10", "9", "12", " "};
    std::string s;
    const int n = static_cast<int>(rng() % 3);
    for (int i = 0; i < n; ++i)
        s += pieces[rng() % std::size(pieces)];
    return s;
}

TEST(TableRoutines, SortGridMatchesTheBubbleSort)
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
        const int key = static_cast<int>(rng() % 3);
        Counter progress;
        SortGrid(a, key, &progress, title ? 0 : -1);
        const std::int64_t steps = bubbleSort(b, key, title ? 0 : -1);
        ASSERT_EQ(a.rows(), b.rows()) << "round " << round;
        ASSERT_EQ(progress.value, steps) << "round " << round;
    }
}

TEST(TableRoutines, FixupGridKeepsAnEmptyTitleRow)
{
    Grid g{2, 4, true, 1};
    g.setCell(0, 2, "x");
    FixupGrid(g);
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(0, 0), "");
    EXPECT_EQ(g.cell(0, 1), "x");
}

} // namespace
