#pragma once
// LoadDialog, caption "Load": reads the character file named in Edit1 into the sheet.
#include "core/persistence/CharacterDocument.h"
#include "gui/persistence/FileDialogForm.h"

namespace folio {

class LoadDialog : public FileDialogForm {
    Q_OBJECT
public:
    LoadDialog(CharacterDocument& document, const WindowRoles& roles);

    // Loads the character file `path` as "Load" does with that name: the questions, then the
    // dialog closes (if it was open) and the document loads the file.
    void loadFile(const std::string& path);

public slots:
    // "Load": the mask "*.KSF" or an empty name reads nothing; any other text is the file name,
    // unchanged. When the file cannot be read, the error is shown, the sheet is untouched and the
    // dialog stays open. Before the file goes into the sheet, the questions it needs (see
    // Questions.h), each asked once, each of whose "Cancel" leaves the sheet as it was and the
    // dialog open:
    // - a file that does not look like a character file, or looks cut short: load it anyway?
    // - a file another program of the user has open: open it here too?
    // - a sheet that holds a character: replace it (New, then the load), add the file to it, or
    //   open the file in a new window (another program; this sheet stays as it is)? When that
    //   character changed since it was last saved, the same question also offers to save it
    //   first (the Save As window opens; once saved there, the load replaces it).
    // - a changed sheet that holds no character (names or priorities typed only) and would be
    //   replaced: save it first, or not?
    // Then the dialog closes, the document loads the file (CharacterDocument::load) and the file
    // heads the recent characters. With no file named, the five priority change rules run all
    // the same.
    void Button1Click() override;

protected:
    // A double click on a listed file loads it.
    void fileChosen() override;

private:
    // Loads the bytes read from the file `name`, once the user chose to replace the open
    // character (and it may be left) or to add the file.
    void loadRead(const std::string& name, const std::string& bytes);
    // The dialog closes and the document loads the bytes.
    void loadAs(const std::string& name, const std::string& bytes, CharacterDocument::LoadMode mode);
};

} // namespace folio
