/*
 * Supplies the one shared list of sheet export formats.
 */
#include "gui/ExportFormats.h"

#include "core/export/TextExports.h"
#include "gui/printing/PdfExport.h"

namespace folio {

const SheetExports& exportFormats()
{
    // The lambda runs on the first call only; later calls reuse its list.
    static const SheetExports formats = [] {
        SheetExports all;
        all.add(std::make_unique<PdfExport>());
        all.add(std::make_unique<TextExport>());
        all.add(std::make_unique<MarkdownExport>());
        return all;
    }();
    return formats;
}

} // namespace folio
