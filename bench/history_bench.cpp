// Commands with undo recording on a sheet of 1,000 skill, 1,000 gear and 1,000 weapon rows, with
// gear and weapon catalogs of 1,000 records. Target: each command under 1 ms. The memory that the
// undo history holds after its 200 steps is reported as the counter "history_MiB".
#include "core/base/Text.h"
#include "core/catalog/Purchases.h"
#include "core/sheet/Sheet.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

namespace {

constexpr int kRows = 1000;

// Gear and weapon catalogs of kRows records.
const folio::Catalogs& largeCatalogs()
{
    using folio::toText;
    static const auto catalogs = [] {
        auto c = std::make_unique<folio::Catalogs>();
        for (int r = 0; r < kRows; ++r) {
            const std::string n = toText(r);
            c->gear.append({"Gear " + n, toText(1 + r % 50), "1/A", "A piece of gear."});
            c->weapons.append(
                {"Weapon " + n, "Blade", "4", "2", "4", "6", "-", "1/A", toText(10 + r % 90), ""});
        }
        return c;
    }();
    return *catalogs;
}

std::unique_ptr<folio::Sheet> largeSheet()
{
    using folio::toText;
    static const char* const classes[] = {"Athletic", "Physical", "Mental", "Social"};
    auto sheet = std::make_unique<folio::Sheet>();
    folio::Sheet& s = *sheet;
    folio::Sheet::Batch batch(s);
    s.setStartingCash("5000000");
    for (int r = 0; r < kRows; ++r) {
        const std::string n = toText(r);
        s.gear.append({"1", "Gear " + n});
        s.weapons.append({"Weapon " + n, "Blade", "4", "2", "4", "6", "-", "1/A", toText(10 + r % 90), ""});
        s.skills.append(
            {"Skill " + n, toText(r % 6), "2", "", classes[r % 4], "Practised in the field", "0", "0"});
    }
    recalculateMoneyTotals(s, largeCatalogs().gear, largeCatalogs().weapons);
    s.recalculateRollModifiers();
    s.recalculateTotals();
    return sheet;
}

// Buying one more of a piece of gear: the gear table changes, both money totals are recomputed.
void BM_AddGearWithUndo(benchmark::State& state)
{
    auto sheet = largeSheet();
    int i = 0;
    for (auto _ : state)
        folio::addGear(*sheet, largeCatalogs(), "Gear " + folio::toText(i++ % kRows), false);
}

// An attribute change: the roll modifiers of every skill row are rewritten, so the skill table
// is a changed table of the step.
void BM_AttributeChangeWithUndo(benchmark::State& state)
{
    auto sheet = largeSheet();
    int value = 0;
    for (auto _ : state) {
        value = value == 3 ? 4 : 3;
        sheet->reflexes.set(value);
    }
}

// A typed name: a step that copies no table.
void BM_NameTypedWithUndo(benchmark::State& state)
{
    auto sheet = largeSheet();
    int i = 0;
    for (auto _ : state) {
        sheet->characterName = "Vera " + folio::toText(i++);
        sheet->changed();
    }
}

void BM_UndoAndRedo(benchmark::State& state)
{
    auto sheet = largeSheet();
    sheet->reflexes.set(3);
    for (auto _ : state) {
        sheet->undo();
        sheet->redo();
    }
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The memory the history holds after 200 steps of one kind: each step changes the skill table
// (an attribute change: 0), or one cell of each of the three tables (the worst case: 1).
void BM_HistoryMemory(benchmark::State& state)
{
    const bool everyTable = state.range(0) != 0;
    double mib = 0;
    for (auto _ : state) {
        auto sheet = largeSheet();
        const std::size_t before = heapInUse();
        for (std::size_t step = 0; step < folio::SheetHistory::kSteps; ++step) {
            folio::Sheet::Batch batch(*sheet);
            if (everyTable) {
                const std::string n = folio::toText(static_cast<int>(step));
                sheet->gear.setCell(0, 1, n);
                sheet->weapons.setCell(9, 1, n);
                sheet->skills.setCell(5, 1, n);
            } else {
                sheet->reflexes.set(step % 2 ? 3 : 4);
            }
        }
        mib = static_cast<double>(heapInUse() - before) / (1024.0 * 1024.0);
    }
    state.counters["history_MiB"] = mib;
}

} // namespace

BENCHMARK(BM_AddGearWithUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttributeChangeWithUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NameTypedWithUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoAndRedo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
