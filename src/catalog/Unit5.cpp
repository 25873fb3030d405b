#include "catalog/Unit5.h"

namespace folio {

TForm5::TForm5(Windows& windows)
    : FormBase(windows, "Form5", QStringLiteral("Purchase Weapons"))
{
}

} // namespace folio
