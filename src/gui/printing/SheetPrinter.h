#pragma once
// SheetPrinter, caption "Print Data Set": the sheet printed as one page on the printer of the printer
// choice (Edit19), one sheet unit to 1/72 inch, converted to dots with the print dialog's
// resolution fields. Never shown.
// Form (SheetPrinter.ui): the window's size and caption; no controls.
#include "core/printing/DrawingSurface.h"
#include "gui/base/FormBase.h"
#include "ui_SheetPrinter.h"

#include <memory>
#include <string>

namespace folio {

class PrinterService;
class PrinterSheet;

class SheetPrinter : public FormBase, public Ui::Form11 {
    Q_OBJECT
public:
    SheetPrinter(Sheet& sheet, const WindowRoles& roles);
    ~SheetPrinter() override;

    // One print job of one page: the printer selected, the document begun, the twelve boxes drawn,
    // the document ended. Errors of the printer service reach the caller.
    void buildSheet();

    // The builder of the job that buildSheet runs; its box routines (buildNameBox,
    // buildAttributesBox, ... buildMoneyBox) draw on the job's page. Throws PrinterError when no
    // job runs.
    PrinterSheet& page();

    // resolution * value / base, truncated.
    static int scaleToResolution(int base, int resolution, int value);
    // The device rectangle of a sheet rectangle, with the print dialog's resolutions.
    SheetRect deviceRect(int left, int top, int right, int bottom) const;
    // A converted rectangle / text on the page of the running job.
    void drawBox(int x1, int y1, int x2, int y2);
    void textBox(const SheetRect& rect, int x, int y, const std::string& text);

    // The print dialog's horizontal and vertical resolution texts (Edit1, Edit2).
    std::string horizontalText() const;
    std::string verticalText() const;

private:
    std::unique_ptr<PrinterService> service_;
    std::unique_ptr<PrinterSheet> page_;
};

} // namespace folio
