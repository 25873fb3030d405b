/*
 * Prints the sheet by joining a printer service, the shared sheet data and the resolutions typed
 * in the print dialog. The service and the page exist only while BuildBasicSheet runs, and the
 * drawing helpers that go through page() work only during that time.
 */
#include "printing/Unit11.h"

#include "app/Cp1252.h"
#include "app/Windows.h"
#include "printing/QtPrinterService.h"
#include "printing/SheetLayout.h"
#include "printing/Unit8.h"

#include <QLineEdit>

namespace folio {

TForm11::TForm11(Windows& windows)
    : FormBase(windows, "Form11", QStringLiteral("Print Data Set"))
{
    resize(112, 27);
}

TForm11::~TForm11() = default;

std::string TForm11::horizontalText() const
{
    const TForm8* dialog = windows().form8.get();
    return dialog ? toCp1252(dialog->Edit1->text()) : std::string();
}

std::string TForm11::verticalText() const
{
    const TForm8* dialog = windows().form8.get();
    return dialog ? toCp1252(dialog->Edit2->text()) : std::string();
}

void TForm11::BuildBasicSheet()
{
    // The job's service object and page live for this run only, also when it fails.
    struct Release {
        // The page was given a reference to the service, so it must be released first. As a
        // destructor this also runs when building or drawing throws.
        TForm11& f;
        ~Release()
        {
            f.page_.reset();
            f.service_.reset();
        }
    } release{*this};
    service_ = makePrinterService();
    // The resolutions are passed as functions, so the page reads the dialog's fields when it asks
    // for them, not at this moment.
    page_ = std::make_unique<PrinterSheet>(
        sheet(), *service_, [this] { return horizontalText(); }, [this] { return verticalText(); });
    page_->BuildBasicSheet();
}

PrinterSheet& TForm11::page()
{
    if (!page_)
        throw PrinterError("No print job has been started");
    return *page_;
}

int TForm11::Adjust(int base, int resolution, int value)
{
    return folio::Adjust(base, resolution, value);
}

// Scales from a base of 72 per inch, left and right by the horizontal resolution, top and bottom
// by the vertical one.
SheetRect TForm11::NRect(int left, int top, int right, int bottom) const
{
    const int h = resolutionFromText(horizontalText());
    const int v = resolutionFromText(verticalText());
    return SheetRect{Adjust(72, h, left), Adjust(72, v, top), Adjust(72, h, right), Adjust(72, v, bottom)};
}

void TForm11::Box(int x1, int y1, int x2, int y2)
{
    page().Box(x1, y1, x2, y2);
}

void TForm11::textBox(const SheetRect& rect, int x, int y, const std::string& text)
{
    page().textBox(rect, x, y, text);
}

} // namespace folio
