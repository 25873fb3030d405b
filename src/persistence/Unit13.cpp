#include "persistence/Unit13.h"

namespace folio {

TForm13::TForm13(Windows& windows)
    : FormBase(windows, "Form13", QStringLiteral("Load"))
{
}

} // namespace folio
