#include "packages/Unit10.h"

namespace folio {

TForm10::TForm10(Windows& windows)
    : FormBase(windows, "Form10", QStringLiteral("Skill Packages"))
{
}

} // namespace folio
