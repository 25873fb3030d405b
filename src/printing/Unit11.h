#pragma once
// TForm11, caption "Print Data Set": the sheet drawn on the printer; never shown.
#include "app/FormBase.h"

namespace folio {

class TForm11 : public FormBase {
    Q_OBJECT
public:
    explicit TForm11(Windows& windows);
};

} // namespace folio
