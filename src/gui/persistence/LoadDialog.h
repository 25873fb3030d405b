#pragma once
// LoadDialog, caption "Load": reads the character file named in Edit1 into the sheet.
#include "gui/persistence/FileDialogForm.h"

namespace folio {

class LoadDialog : public FileDialogForm {
    Q_OBJECT
public:
    explicit LoadDialog(Windows& windows);

public slots:
    // "Load": the mask "*.KSF" or an empty name reads nothing; any other text is the file name,
    // unchanged. Then the dialog closes and the five priority change rules run (race, attribute,
    // skill, advantage, Ironstrider), also when nothing was read. When the file cannot be read,
    // the error is shown, the sheet is untouched and the dialog stays open.
    void Button1Click() override;
};

} // namespace folio
