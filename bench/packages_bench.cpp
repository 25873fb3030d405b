// Taking a Clan package onto a skill table that already holds many rows, with a skill catalog of
// many records. Each package skill looks its name up in the catalog and recomputes the roll
// modifiers over the whole table once, so one take is linear in the table and the catalog.
#include "core/base/Text.h"
#include "core/packages/Packages.h"
#include "core/sheet/Sheet.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void fillCatalog(folio::Grid& catalog, int records)
{
    for (int r = 0; r < records; ++r)
        catalog.append({"Filler Skill " + folio::toText(r), "A skill of no package.", "Mental"});
    for (const folio::PackageSkill& skill : folio::kClanPackages[0].skills)
        catalog.append({std::string(skill.name), "A package skill.", "Physical"});
}

void BM_TakeClanPackage(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    folio::Sheet sheet;
    folio::Catalogs catalogs;
    fillCatalog(catalogs.skills, rows);
    for (int r = 0; r < rows; ++r)
        sheet.skills.append({"Skill " + folio::toText(r), "2", "3", "", "Mental", "Learnt alone.", "0", "0"});
    folio::SkillPackages packages(sheet, catalogs);
    packages.clanPackage = 0;
    const int start = sheet.skills.rowCount();
    for (auto _ : state) {
        packages.takeClanPackage();
        state.PauseTiming();
        sheet.skills.setRowCount(start);
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}
BENCHMARK(BM_TakeClanPackage)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

} // namespace
