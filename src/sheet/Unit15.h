#pragma once
// TForm15, caption "Aquired SP": edits a skill's acquired skill points.
#include "app/FormBase.h"

namespace folio {

class TForm15 : public FormBase {
    Q_OBJECT
public:
    explicit TForm15(Windows& windows);
};

} // namespace folio
