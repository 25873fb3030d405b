#include "sheet/Unit15.h"

namespace folio {

TForm15::TForm15(Windows& windows)
    : FormBase(windows, "Form15", QStringLiteral("Aquired SP"))
{
}

} // namespace folio
