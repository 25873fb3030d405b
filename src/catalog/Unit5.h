#pragma once
// TForm5, caption "Purchase Weapons": the weapon purchase dialog.
#include "app/FormBase.h"

namespace folio {

class TForm5 : public FormBase {
    Q_OBJECT
public:
    explicit TForm5(Windows& windows);
};

} // namespace folio
