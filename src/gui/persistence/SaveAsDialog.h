#pragma once
// SaveAsDialog, caption "Save As": writes the character to the file named in Edit1.
#include "gui/persistence/FileDialogForm.h"

#include <functional>

namespace folio {

class SaveAsDialog : public FileDialogForm {
    Q_OBJECT
public:
    SaveAsDialog(CharacterDocument& document, const WindowRoles& roles);

public slots:
    // Edit1 or the file list's selection changed: the button reads "Overwrite" when a file of
    // that name exists (the mask "*.KSF" counts as a pattern), otherwise "Save".
    void Edit1Change();
    // "Save" / "Overwrite": the mask "*.KSF" or an empty name writes nothing; any other text is
    // the file name, unchanged. The dialog closes once the file is written; when writing fails,
    // the error is shown, the old file stays as it was and the dialog stays open.
    void Button1Click() override;

    // Opens the dialog; once the character is saved from it, `afterSaving` runs. Closed without
    // saving, the dialog forgets it.
    void openThen(std::function<void()> afterSaving);

protected:
    void fileSelectionChanged() override;
    void hideEvent(QHideEvent* e) override;

private:
    std::function<void()> afterSaving_;
};

} // namespace folio
