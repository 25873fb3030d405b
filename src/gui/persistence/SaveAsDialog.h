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
    // Edit1 or a list's selection changed: the button reads "Overwrite" when Edit1 names an
    // existing file exactly (a pattern such as the mask "*.KSF" names none), otherwise "Save".
    void Edit1Change();
    // "Save" / "Overwrite": the mask "*.KSF" or an empty name writes nothing; any other text is
    // the file name, unchanged. The dialog closes once the file is written and the file heads the
    // recent characters; when writing fails, the error is shown, the old file stays as it was and
    // the dialog stays open. Before it writes over the character's own file that another program
    // changed since it was loaded or saved here, it asks: overwrite, save under another name (the
    // dialog stays, the name selected) or cancel (the dialog closes; nothing is written).
    void Button1Click() override;

    // Opens the dialog; once the character is saved from it, `afterSaving` runs. Closed without
    // saving, the dialog forgets it.
    void openThen(std::function<void()> afterSaving);

protected:
    void fileSelectionChanged() override;
    // The character's file: its name when it lies in the working directory, otherwise its whole
    // path; for a character without a file, its name (a "/" in it made "-") and ".KSF"; the mask
    // "*.KSF" for one without a name.
    QByteArray startingName() const override;
    // A double click on a file asks before overwriting it, then saves.
    void fileChosen() override;
    void hideEvent(QHideEvent* e) override;

private:
    // Whether the file `name` may be written: asks when it is the character's own file and
    // another program changed it.
    bool mayWriteOver(const std::string& name);

    std::function<void()> afterSaving_;
};

} // namespace folio
