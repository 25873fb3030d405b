#include "gui/ExportFormats.h"

#include "gui/printing/PdfExport.h"

namespace folio {

const SheetExports& exportFormats()
{
    static const SheetExports formats = [] {
        SheetExports all;
        all.add(std::make_unique<PdfExport>());
        return all;
    }();
    return formats;
}

} // namespace folio
