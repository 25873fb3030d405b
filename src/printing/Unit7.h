#pragma once
// TForm7, caption "Print Preview": the sheet drawn on the screen.
#include "app/FormBase.h"

namespace folio {

class TForm7 : public FormBase {
    Q_OBJECT
public:
    explicit TForm7(Windows& windows);
};

} // namespace folio
