#include "persistence/Unit12.h"

namespace folio {

TForm12::TForm12(Windows& windows)
    : FormBase(windows, "Form12", QStringLiteral("Save As"))
{
}

} // namespace folio
