#pragma once
// The sheet as a PDF file: the printed page's layout on A4 or Letter paper, drawn by the toolkit's
// PDF writer, so the texts stay real text in an embedded font. Needs no printer. PdfExport is the
// PDF among the export formats (gui/ExportFormats.h).
#include "core/export/SheetExport.h"

#include <QByteArray>

namespace folio {

class Sheet;

// Letter where the locale measures in US units, A4 elsewhere.
PdfPaper defaultPdfPaper();

// Dots per inch of the PDF page: 4 dots a point, so every sheet unit and both font sizes (7 and
// 12 points) fall on whole dots and the texts stand exactly where the layout puts them; lines of
// one dot are about as thin as on the usual 300 dpi printer.
inline constexpr int kPdfResolution = 288;

// The sheet as the bytes of a one-page PDF, its origin on the page's corner (a PDF page is
// printable to its edges), the character's name as the document's title.
QByteArray sheetPdf(const Sheet& sheet, PdfPaper paper);

// A PDF that could not be drawn.
class PdfError : public ExportError {
public:
    using ExportError::ExportError;
};

// The PDF as an export format: "PDF", ".pdf", sheetPdf on the options' paper.
class PdfExport : public SheetExport {
public:
    std::string name() const override { return "PDF"; }
    std::string suffix() const override { return ".pdf"; }
    std::string render(const Sheet& sheet, const ExportOptions& options) const override;
};

} // namespace folio
