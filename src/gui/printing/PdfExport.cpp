/*
 * Renders the sheet to PDF bytes in memory by presenting a PDF writer as a printer, so
 * PrinterSheet lays out the page just as it does for paper. sheetPdf joins buffer, service and
 * builder, and PdfExport offers the result as a string to the export formats.
 */
#include "gui/printing/PdfExport.h"

#include "core/base/Text.h"
#include "core/printing/SheetLayout.h"
#include "core/sheet/Sheet.h"
#include "gui/base/Cp1252.h"
#include "gui/printing/PainterSurface.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <optional>

namespace folio {

namespace {

// One PDF document of one page as the printer rendering's printer.
class PdfService : public PrinterService {
public:
    PdfService(QIODevice& out, PdfPaper paper, const QString& title) : writer_(&out)
    {
        writer_.setResolution(kPdfResolution);
        writer_.setPageSize(QPageSize(paper == PdfPaper::Letter ? QPageSize::Letter : QPageSize::A4));
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_.setTitle(title);
        writer_.setCreator(QStringLiteral("Folioforge"));
    }

    // There is a single fixed target, so no names are listed and select ignores its index.
    std::vector<std::string> printerNames() override { return {}; }
    void select(int) override {}
    Resolution resolution() override { return {kPdfResolution, kPdfResolution}; }
    DrawingSurface& beginDoc() override
    {
        if (!painter_.begin(&writer_))
            throw PdfError("The PDF could not be started");
        // Made only once the painter is active, since the surface sets pen, brush and font on it
        // at once.
        surface_.emplace(painter_);
        return *surface_;
    }
    void endDoc() override
    {
        // The surface refers to the painter and so goes first; ending the painter then completes
        // the PDF in the buffer.
        surface_.reset();
        painter_.end();
    }

private:
    QPdfWriter writer_;
    QPainter painter_;
    std::optional<PainterSurface> surface_;
};

std::string resolutionText()
{
    return toText(kPdfResolution);
}

} // namespace

PdfPaper defaultPdfPaper()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? PdfPaper::Letter : PdfPaper::A4;
}

QByteArray sheetPdf(const Sheet& sheet, PdfPaper paper)
{
    QByteArray bytes;
    {
        // The buffer writes straight into bytes. The block destroys the service before the buffer
        // it writes to, and both before bytes is returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        PdfService pdf(buffer, paper, fromCp1252(sheet.characterName));
        PrinterSheet(sheet, pdf, resolutionText, resolutionText).buildSheet();
    }
    return bytes;
}

std::string PdfExport::render(const Sheet& sheet, const ExportOptions& options) const
{
    return sheetPdf(sheet, options.paper).toStdString();
}

} // namespace folio
