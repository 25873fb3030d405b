/*
 * Runs a print job by handing a new printer service to a PrinterSheet, and forwards single boxes
 * and texts to that page. Both objects exist only while buildSheet runs, so drawing outside it
 * throws; deviceRect needs no job.
 */
#include "gui/printing/SheetPrinter.h"

#include "core/printing/SheetLayout.h"
#include "gui/base/WindowRoles.h"
#include "gui/printing/QtPrinterService.h"

#include <QLineEdit>

namespace folio {

SheetPrinter::SheetPrinter(Sheet& s, const WindowRoles& roles) : FormBase(s, roles)
{
    setupUi(this);
}

// Defined here because unique_ptr needs the complete PrinterService and PrinterSheet types, which
// the header only declares.
SheetPrinter::~SheetPrinter() = default;

std::string SheetPrinter::horizontalText() const
{
    return roles().printResolution().first;
}

std::string SheetPrinter::verticalText() const
{
    return roles().printResolution().second;
}

void SheetPrinter::buildSheet()
{
    // The job's service object and page live for this run only, also when it fails.
    struct Release {
        SheetPrinter& f;
        ~Release()
        {
            // The page was built on *service_, so it goes first.
            f.page_.reset();
            f.service_.reset();
        }
    } release{*this};
    service_ = makePrinterService();
    page_ = std::make_unique<PrinterSheet>(
        sheet(), *service_, [this] { return horizontalText(); }, [this] { return verticalText(); });
    page_->buildSheet();
}

PrinterSheet& SheetPrinter::page()
{
    if (!page_)
        throw PrinterError("No print job has been started");
    return *page_;
}

int SheetPrinter::scaleToResolution(int base, int resolution, int value)
{
    // Without folio:: the name would find this member, which would call itself endlessly.
    return folio::scaleToResolution(base, resolution, value);
}

SheetRect SheetPrinter::deviceRect(int left, int top, int right, int bottom) const
{
    const int h = resolutionFromText(horizontalText());
    const int v = resolutionFromText(verticalText());
    // With a horizontal resolution of 300, a left of 35 becomes 300 * 35 / 72 = 145 dots.
    return SheetRect{scaleToResolution(72, h, left), scaleToResolution(72, v, top),
                     scaleToResolution(72, h, right), scaleToResolution(72, v, bottom)};
}

void SheetPrinter::drawBox(int x1, int y1, int x2, int y2)
{
    page().drawBox(x1, y1, x2, y2);
}

void SheetPrinter::textBox(const SheetRect& rect, int x, int y, const std::string& text)
{
    page().textBox(rect, x, y, text);
}

} // namespace folio
