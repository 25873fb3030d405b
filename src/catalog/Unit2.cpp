#include "catalog/Unit2.h"

namespace folio {

TForm2::TForm2(Windows& windows)
    : FormBase(windows, "Form2", QStringLiteral("Select Advantage To Add"))
{
}

} // namespace folio
