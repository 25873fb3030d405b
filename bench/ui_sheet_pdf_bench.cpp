// What a player waits for when saving the sheet as a PDF (target: under 100 ms): the sample
// character's sheet drawn as a PDF document, and that document written as a file.
#include "app/CommandLine.h"
#include "core/persistence/CharacterDocument.h"
#include "core/sheet/Sheet.h"
#include "gui/printing/PdfExport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The sample character, found from this source file's place in the tree.
QString sample()
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../examples/Sample.KSF"));
}

void BM_SampleSheetAsPdf(benchmark::State& state)
{
    folio::CharacterDocument document;
    folio::loadCharacterFile(document, sample());
    for (auto _ : state)
        benchmark::DoNotOptimize(folio::sheetPdf(document.sheet(), folio::PdfPaper::A4));
}
BENCHMARK(BM_SampleSheetAsPdf)->Unit(benchmark::kMillisecond);

void BM_SampleSheetWrittenAsPdfFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Sample.pdf"));
    for (auto _ : state) {
        folio::CharacterDocument document;
        folio::loadCharacterFile(document, sample());
        folio::PdfExport().write(document.sheet(), file.toStdString(), {});
    }
}
BENCHMARK(BM_SampleSheetWrittenAsPdfFile)->Unit(benchmark::kMillisecond);

} // namespace
