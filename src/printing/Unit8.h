#pragma once
// TForm8, caption "Print": printer choice, preview and printing.
#include "app/FormBase.h"

namespace folio {

class TForm8 : public FormBase {
    Q_OBJECT
public:
    explicit TForm8(Windows& windows);
};

} // namespace folio
