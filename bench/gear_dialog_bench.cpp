// What the user waits for when the gear dialog becomes active on a catalog of 100,000 records:
// "gear.Dat" read, and the name list shown (one model reset and the repaint of the window). The
// first activation on a file (or on a changed one) clears, reads and sorts the catalog; later
// activations on the unchanged file keep the catalog table. The reading and sorting alone is
// measured beside it.
#include "app/ErrorReport.h"
#include "app/Windows.h"
#include "catalog/CatalogReader.h"
#include "catalog/QtCatalogViews.h"
#include "catalog/Unit4.h"

#include "GeneratedCatalog.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = folio_bench::kGeneratedRecords;

// The generated catalog's directory, made the working directory for the run; the previous one is
// restored at the end.
class GearCatalogDirectory {
public:
    GearCatalogDirectory() : previous_(fs::current_path()) { fs::current_path(catalog_.dir()); }
    ~GearCatalogDirectory()
    {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }
    GearCatalogDirectory(const GearCatalogDirectory&) = delete;
    GearCatalogDirectory& operator=(const GearCatalogDirectory&) = delete;

private:
    fs::path previous_;
    folio_bench::GeneratedCatalog catalog_{"folio-gear-dialog-bench"};
};

// Activation of the shown gear dialog, up to the repainted window. Argument 1: the file is new
// to the table at every activation (what remains of the last read is dropped beforehand, as a
// change of the file would make it useless); 0: the file is unchanged since the last activation.
void BM_GearDialogActivation(benchmark::State& state)
{
    const bool newFile = state.range(0) != 0;
    auto windows = [] {
        // The directory holds only "gear.Dat": the start-up's report of the missing skill
        // catalog is expected and does not end the run; any later error does.
        const folio::ScopedErrorReporter startup(
            [](const std::string& message) { std::fprintf(stderr, "start-up: %s\n", message.c_str()); });
        return folio::createWindows();
    }();
    folio::TForm4& dialog = *windows->form4;
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (newFile) {
            state.PauseTiming();
            windows->sheet.catalogs.readMemos[static_cast<std::size_t>(folio::CatalogKind::Gear)] = {};
            state.ResumeTiming();
        }
        dialog.FormActivate();
        dialog.repaint();
        QApplication::processEvents();
    }
    const int rows = dialog.ListBox1->model()->rowCount();
    if (rows != kRecords)
        state.SkipWithError("the name list does not show the catalog");
    state.counters["rows"] = rows;
}

// The same catalog read and sorted into the table, without any window.
void BM_GearCatalogLoadOnly(benchmark::State& state)
{
    folio::Catalogs catalogs;
    for (auto _ : state) {
        folio::loadCatalog(catalogs.gear, folio::CatalogKind::Gear);
        benchmark::DoNotOptimize(catalogs.gear.rowCount());
    }
}

} // namespace

BENCHMARK(BM_GearDialogActivation)->ArgName("new_file")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GearCatalogLoadOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    folio::setErrorReporter([](const std::string& message) { qFatal("error: %s", message.c_str()); });
    const GearCatalogDirectory directory;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
