#pragma once
// TForm9, caption "Edit Skill": the skill editing dialog.
#include "app/FormBase.h"

namespace folio {

class TForm9 : public FormBase {
    Q_OBJECT
public:
    explicit TForm9(Windows& windows);
};

} // namespace folio
