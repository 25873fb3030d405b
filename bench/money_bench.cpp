// The commands that recompute the money totals from the catalog prices, on gear and weapon
// catalogs of 10,000 records and a sheet of 3,000 gear and 3,000 weapon rows, with undo recording.
#include "core/base/Text.h"
#include "core/catalog/CatalogListCommands.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/sheet/Sheet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kCatalogRecords = 10000;
constexpr int kSheetRows = 3000;

using folio::toText;

std::unique_ptr<folio::Catalogs> largeCatalogs()
{
    auto c = std::make_unique<folio::Catalogs>();
    folio::writeWeaponTitles(c->weapons);
    for (int r = 0; r < kCatalogRecords; ++r) {
        const std::string n = toText(r);
        c->gear.append({"Gear " + n, toText(1 + r % 50), "1/A", "A piece of gear."});
        c->weapons.append({"Weapon " + n, "Blade", "4", "2", "4", "6", "-", "1/A", toText(10 + r % 90), ""});
    }
    return c;
}

// Every third catalog record on the sheet, in gear and in weapons.
std::unique_ptr<folio::Sheet> largeSheet(const folio::Catalogs& c)
{
    auto sheet = std::make_unique<folio::Sheet>();
    folio::Sheet& s = *sheet;
    folio::Sheet::Batch batch(s);
    s.setStartingCash("50000000");
    for (int r = 0; r < kSheetRows; ++r) {
        s.gear.append({"2", "Gear " + toText(3 * r)});
        s.weapons.append(c.weapons.row(1 + 3 * r));
    }
    folio::recalculateMoneyTotals(s, c.gear, c.weapons);
    s.recalculateTotals();
    return sheet;
}

// "Add" in the gear dialog: one more piece of an item the sheet holds.
void BM_GearPurchase(benchmark::State& state)
{
    const auto catalogs = largeCatalogs();
    const auto sheet = largeSheet(*catalogs);
    int i = 0;
    for (auto _ : state)
        folio::addGear(*sheet, *catalogs, "Gear " + toText(3 * (i++ % kSheetRows)), false);
}

// "Remove" on the weapon table, on a row in the middle part; the weapon is bought back untimed,
// so every removal starts from 3,000 rows.
void BM_WeaponRemoval(benchmark::State& state)
{
    const auto catalogs = largeCatalogs();
    const auto sheet = largeSheet(*catalogs);
    int i = 0;
    for (auto _ : state) {
        const int row = 1 + (i++ * 7) % kSheetRows;
        state.PauseTiming();
        const folio::Grid::Row weapon = sheet->weapons.row(row);
        sheet->weapons.setCurrent(0, row);
        state.ResumeTiming();
        folio::removeWeapon(*sheet, *catalogs);
        state.PauseTiming();
        folio::addWeapon(*sheet, *catalogs, weapon, false);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_GearPurchase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeaponRemoval)->Unit(benchmark::kMillisecond);
