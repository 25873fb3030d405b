#include "catalog/Unit6.h"

namespace folio {

TForm6::TForm6(Windows& windows)
    : FormBase(windows, "Form6", QStringLiteral("Learn Skills"))
{
}

} // namespace folio
