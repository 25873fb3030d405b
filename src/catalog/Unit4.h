#pragma once
// TForm4, caption "Purchase Gear": the gear purchase dialog.
#include "app/FormBase.h"

namespace folio {

class TForm4 : public FormBase {
    Q_OBJECT
public:
    explicit TForm4(Windows& windows);
};

} // namespace folio
