// Entry of the benchmarks that drive the windows: one QApplication (offscreen unless a platform
// is given, see OffscreenScreen.h), and an error reaching the error handler stops the run, since a
// measurement of a failed command would mean nothing.
#include "GuiBench.h"
#include "OffscreenScreen.h"

#include "gui/base/ErrorReport.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    QTemporaryDir screen;
    folio::test::useOffscreenScreen(screen);
    QApplication app(argc, argv);
    folio::setErrorReporter([](const std::string& message) { qFatal("error: %s", message.c_str()); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& step : folio_bench::atBenchmarksEnd())
        step();
    return 0;
}
