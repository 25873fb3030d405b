#include "catalog/Unit4.h"

namespace folio {

TForm4::TForm4(Windows& windows)
    : FormBase(windows, "Form4", QStringLiteral("Purchase Gear"))
{
}

} // namespace folio
