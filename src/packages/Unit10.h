#pragma once
// TForm10, caption "Skill Packages": the training packages window.
#include "app/FormBase.h"

namespace folio {

class TForm10 : public FormBase {
    Q_OBJECT
public:
    explicit TForm10(Windows& windows);
};

} // namespace folio
