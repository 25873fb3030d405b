#include "catalog/Unit9.h"

namespace folio {

TForm9::TForm9(Windows& windows)
    : FormBase(windows, "Form9", QStringLiteral("Edit Skill"))
{
}

} // namespace folio
