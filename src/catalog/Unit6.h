#pragma once
// TForm6, caption "Learn Skills": the skill learning dialog.
#include "app/FormBase.h"

namespace folio {

class TForm6 : public FormBase {
    Q_OBJECT
public:
    explicit TForm6(Windows& windows);
};

} // namespace folio
