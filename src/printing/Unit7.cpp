#include "printing/Unit7.h"

namespace folio {

TForm7::TForm7(Windows& windows)
    : FormBase(windows, "Form7", QStringLiteral("Print Preview"))
{
}

} // namespace folio
