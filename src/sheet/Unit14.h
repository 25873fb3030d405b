#pragma once
// TForm14, caption "Mode": switches between creation and evolution mode.
#include "app/FormBase.h"

namespace folio {

class TForm14 : public FormBase {
    Q_OBJECT
public:
    explicit TForm14(Windows& windows);
};

} // namespace folio
