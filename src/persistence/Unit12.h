#pragma once
// TForm12, caption "Save As": the save dialog.
#include "app/FormBase.h"

namespace folio {

class TForm12 : public FormBase {
    Q_OBJECT
public:
    explicit TForm12(Windows& windows);
};

} // namespace folio
