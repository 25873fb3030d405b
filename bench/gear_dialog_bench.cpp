// What the user waits for when the gear dialog becomes active: "gear.Dat" read and sorted, and the
// name list shown (one model reset and the repaint of the window). Targets (Release build): one
// frame, 16 ms, on 10,000 records, and 150 ms on 100,000; 1,000 records is a large real catalog.
// The reading and sorting alone is measured beside it.
#include "core/catalog/CatalogReader.h"
#include "gui/Windows.h"
#include "gui/base/ErrorReport.h"
#include "gui/catalog/CatalogViews.h"
#include "gui/catalog/GearDialog.h"

#include "GeneratedCatalog.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A generated catalog of `records` records, its directory made the working directory while the
// object lives; the previous one is restored at the end.
class GearCatalogDirectory {
public:
    explicit GearCatalogDirectory(int records)
        : previous_(fs::current_path()), catalog_("folio-gear-dialog-bench", records)
    {
        fs::current_path(catalog_.dir());
    }
    ~GearCatalogDirectory()
    {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }
    GearCatalogDirectory(const GearCatalogDirectory&) = delete;
    GearCatalogDirectory& operator=(const GearCatalogDirectory&) = delete;

private:
    fs::path previous_;
    folio_bench::GeneratedCatalog catalog_;
};

// Activation of the shown gear dialog, up to the repainted window. Argument: the records.
void BM_GearDialogActivation(benchmark::State& state)
{
    const auto records = static_cast<int>(state.range(0));
    const GearCatalogDirectory directory(records);
    auto windows = [] {
        // The directory holds only "gear.Dat": the start-up's report of the missing skill
        // catalog is expected and does not end the run; any later error does.
        const folio::ScopedErrorReporter startup(
            [](const std::string& message) { std::fprintf(stderr, "start-up: %s\n", message.c_str()); });
        return folio::createWindows();
    }();
    folio::GearDialog& dialog = *windows->gearDialog;
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        dialog.activate();
        dialog.repaint();
        QApplication::processEvents();
    }
    const int rows = dialog.ListBox1->model()->rowCount();
    if (rows != records)
        state.SkipWithError("the name list does not show the catalog");
    state.counters["rows"] = rows;
}

// The same catalog read and sorted into the table, without any window.
void BM_GearCatalogLoadOnly(benchmark::State& state)
{
    const GearCatalogDirectory directory(static_cast<int>(state.range(0)));
    folio::Catalogs catalogs;
    for (auto _ : state) {
        folio::loadCatalog(catalogs.gear, folio::CatalogKind::Gear);
        benchmark::DoNotOptimize(catalogs.gear.rowCount());
    }
}

} // namespace

BENCHMARK(BM_GearDialogActivation)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GearCatalogLoadOnly)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
