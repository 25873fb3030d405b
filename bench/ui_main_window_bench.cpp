// What the user waits for after changing an attribute in the main window with 1,000 skill rows:
// the change rule and the window's redraw from the sheet (the skill table is one model reset).
#include "core/base/Text.h"
#include "gui/Windows.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/IntSpinBox.h"
#include "gui/sheet/MainWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_AttributeChangeInTheWindow(benchmark::State& state)
{
    std::unique_ptr<folio::Windows> windows;
    {
        // the windows' creation steps may miss catalogs that this benchmark does not use
        folio::ScopedErrorReporter quiet([](const std::string&) {});
        windows = folio::createWindows();
    }
    folio::Sheet& sheet = windows->sheet;
    windows->mainWindow->show();
    folio::guarded(sheet, [&] {
        static const char* const classes[] = {"Athletic", "Physical", "Mental", "Social"};
        for (int r = 0; r < state.range(0); ++r)
            sheet.skills.append({"Skill " + folio::toText(r), folio::toText(r % 6), "2", "", classes[r % 4],
                                 "Practised in the field", "0", "0"});
        sheet.reflexes.set(3);
        sheet.recalculateRollModifiers();
        sheet.recalculateTotals();
    });
    QApplication::processEvents();
    folio::IntSpinBox* reflexes = windows->mainWindow->SpinEdit7;
    int value = 3;
    for (auto _ : state) {
        value = value == 3 ? 4 : 3;
        reflexes->stepBy(value == 4 ? 1 : -1);
        QApplication::processEvents(); // the repaint the change asked for
    }
}

} // namespace

BENCHMARK(BM_AttributeChangeInTheWindow)->Arg(1000)->Unit(benchmark::kMicrosecond);
