// What the user waits for when the gear dialog becomes active on a catalog of 100,000 records:
// the catalog cleared, "gear.Dat" read and sorted, and the name list shown (one model reset and
// the repaint of the window). The reading and sorting alone is measured beside it.
#include "app/ErrorReport.h"
#include "app/Windows.h"
#include "catalog/CatalogReader.h"
#include "catalog/QtCatalogViews.h"
#include "catalog/Unit4.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 100000;

// A working directory holding a generated "gear.Dat" of kRecords records in random name order,
// made the working directory for the run and removed at its end.
class GearCatalogDirectory {
public:
    GearCatalogDirectory() : previous_(fs::current_path())
    {
        dir_ = fs::temp_directory_path() / ("folio-gear-dialog-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const char* words[] = {"Field", "Ration", "Rope", "Lamp", "Cable", "Vest", "Helmet", "Tent",
                               "Radio", "Scanner", "Kit", "Filter", "Charge", "Cloak", "Blanket", "Boots"};
        const char* codes[] = {"1/A", "2/A", "3/A", "4/A", "1/B", "2/B", "3/B", "4/B", "1/C",
                               "2/C", "3/C", "4/C", "1/D", "2/D", "3/D", "4/D", "Custom"};
        std::mt19937 rng(20240601);
        std::string text;
        text.reserve(static_cast<std::size_t>(kRecords) * 110);
        for (int i = 0; i < kRecords; ++i) {
            text += words[rng() % 16];
            text += ' ';
            text += words[rng() % 16];
            text += ", model ";
            text += std::to_string(rng() % 1000000);
            text += "\r\n";
            text += std::to_string(1 + rng() % 5000);
            text += "\r\n";
            text += codes[rng() % 17];
            text += "\r\n";
            text += "A sturdy piece of field equipment, issued to crews and sold on the frontier markets.\r\n";
        }
        std::ofstream(dir_ / "gear.Dat", std::ios::binary) << text;
        fs::current_path(dir_);
    }
    ~GearCatalogDirectory()
    {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(dir_, ignored);
    }
    GearCatalogDirectory(const GearCatalogDirectory&) = delete;
    GearCatalogDirectory& operator=(const GearCatalogDirectory&) = delete;

private:
    fs::path previous_;
    fs::path dir_;
};

// Activation of the shown gear dialog, up to the repainted window.
void BM_GearDialogActivation(benchmark::State& state)
{
    std::unique_ptr<folio::Windows> windows;
    {
        // the windows' creation steps may miss catalogs that this benchmark does not use
        folio::ScopedErrorReporter quiet([](const std::string&) {});
        windows = folio::createWindows();
    }
    folio::TForm4& dialog = *windows->form4;
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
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

BENCHMARK(BM_GearDialogActivation)->Unit(benchmark::kMillisecond);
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
