#include "printing/Unit11.h"

namespace folio {

TForm11::TForm11(Windows& windows)
    : FormBase(windows, "Form11", QStringLiteral("Print Data Set"))
{
}

} // namespace folio
