#pragma once
// TForm13, caption "Load": the load dialog.
#include "app/FormBase.h"

namespace folio {

class TForm13 : public FormBase {
    Q_OBJECT
public:
    explicit TForm13(Windows& windows);
};

} // namespace folio
