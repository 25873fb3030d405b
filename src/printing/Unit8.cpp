/*
 * Passes the print dialog's form name and caption to FormBase.
 */
#include "printing/Unit8.h"

namespace folio {

TForm8::TForm8(Windows& windows)
    : FormBase(windows, "Form8", QStringLiteral("Print"))
{
}

} // namespace folio
