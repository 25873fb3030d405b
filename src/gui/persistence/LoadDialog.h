#pragma once
// LoadDialog, caption "Load": reads the character file named in Edit1 into the sheet.
#include "gui/persistence/FileDialogForm.h"

namespace folio {

class LoadDialog : public FileDialogForm {
    Q_OBJECT
public:
    LoadDialog(CharacterDocument& document, const WindowRoles& roles);

public slots:
    // "Load": the mask "*.KSF" or an empty name reads nothing; any other text is the file name,
    // unchanged. When the file cannot be read, the error is shown, the sheet is untouched and the
    // dialog stays open. Before the file goes into the sheet, the questions (see Questions.h),
    // each of whose "Cancel" leaves the sheet as it was and the dialog open:
    // - a file that does not look like a character file: load it anyway?
    // - a changed sheet: save it first (the Save As window opens instead of the load), or not?
    // - a sheet that holds a character: replace it (New, then the load) or add the file to it?
    // Then the dialog closes and the document loads the file (CharacterDocument::load). With no
    // file named, the five priority change rules run all the same.
    void Button1Click() override;

private:
    // Loads the bytes read from the file `name`, once the open character may be left and the
    // user chose to replace it or to add the file.
    void loadRead(const std::string& name, const std::string& bytes);
};

} // namespace folio
