#pragma once
// TForm2, caption "Select Advantage To Add": the advantage purchase dialog.
#include "app/FormBase.h"

namespace folio {

class TForm2 : public FormBase {
    Q_OBJECT
public:
    explicit TForm2(Windows& windows);
};

} // namespace folio
