#pragma once
// The formats a sheet can be exported as: the one list of them, which the print dialog (given it
// when made) and the command line look a format up in. A new format is added here, once.
#include "core/export/SheetExport.h"

namespace folio {

const SheetExports& exportFormats();

} // namespace folio
