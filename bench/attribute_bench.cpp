// One attribute change on a sheet with 1,000 skill rows: limit check, characteristics, the roll
// modifiers of every row, and the totals. Target: well under 1 ms.
#include "core/base/Text.h"
#include "core/sheet/Sheet.h"

#include <benchmark/benchmark.h>

namespace {

void fillSkills(folio::Sheet& sheet, int rows)
{
    static const char* const classes[] = {"Athletic", "Physical", "Mental", "Social"};
    folio::Sheet::Batch batch(sheet);
    for (int r = 0; r < rows; ++r)
        sheet.skills.append({"Skill " + folio::toText(r), folio::toText(r % 6), "2", "", classes[r % 4],
                             "Practised in the field", "0", "0"});
    sheet.recalculateRollModifiers();
    sheet.recalculateTotals();
}

void BM_AttributeChange(benchmark::State& state)
{
    folio::Sheet sheet;
    fillSkills(sheet, static_cast<int>(state.range(0)));
    int value = 0;
    for (auto _ : state) {
        value = value == 3 ? 4 : 3;
        folio::Sheet::Batch batch(sheet);
        sheet.reflexes.set(value); // runs the attribute change rule
        sheet.recalculateTotals();
        benchmark::DoNotOptimize(sheet.skills.cell(3, 1).data());
    }
}

} // namespace

BENCHMARK(BM_AttributeChange)->Arg(1000)->Unit(benchmark::kMicrosecond);
