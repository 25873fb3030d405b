#include "sheet/Unit14.h"

namespace folio {

TForm14::TForm14(Windows& windows)
    : FormBase(windows, "Form14", QStringLiteral("Mode"))
{
}

} // namespace folio
