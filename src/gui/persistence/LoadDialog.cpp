/*
 * Takes a file name to a loaded character in stages: Button1Click reads the name, loadFile reads
 * the bytes and asks about the file itself, loadRead asks what becomes of the open character, and
 * loadAs changes the sheet. The bytes are read once and handed down, so what was checked is what
 * gets loaded. A return at any question before loadAs leaves the sheet untouched.
 */
#include "gui/persistence/LoadDialog.h"

#include "core/base/FileSystem.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "core/persistence/FileDialogs.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Questions.h"
#include "gui/base/WindowRoles.h"
#include "gui/persistence/NewWindow.h"
#include "gui/persistence/RecentCharacters.h"
#include "gui/persistence/RecoveryKeeper.h"
#include "ui_LoadDialog.h"

namespace folio {

LoadDialog::LoadDialog(CharacterDocument& document, const WindowRoles& roles)
    : FileDialogForm(document, roles)
{
    // The form is only a local holder of pointers: setupUi gives the widgets to this dialog, so
    // they outlive it. useControls must come second, as the pointers are not set before setupUi.
    Ui::Form13 form;
    form.setupUi(this);
    useControls(form);
}

void LoadDialog::Button1Click()
{
    guarded(sheet(), [this] {
        const std::string name = fileName();
        if (name.empty() || isFileMask(name)) {
            hide();
            document().sheet().runPriorityRules();
            return;
        }
        loadFile(name);
    });
}

void LoadDialog::fileChosen()
{
    Button1Click();
}

void LoadDialog::loadFile(const std::string& path)
{
    guarded(sheet(), [this, &path] {
        // Reading comes first, so a file that cannot be read raises its error before any question
        // is asked.
        const std::string bytes = document().readFile(path);
        // Named by its whole path from here on: the Save As window, opened by a question, may
        // move the working directory.
        const std::string file = absolutePath(path);
        if (!looksLikeCharacterFile(bytes) && ask(Question::NotCharacterFile, path) != Answer::LoadAnyway)
            return;
        if (characterFileCutShort(bytes) &&
            ask(Question::IncompleteCharacterFile, path) != Answer::LoadAnyway)
            return;
        if (openInAnotherProgram(file) && ask(Question::OpenElsewhere, path) != Answer::LoadAnyway)
            return;
        loadRead(file, bytes);
    });
}

void LoadDialog::loadRead(const std::string& name, const std::string& bytes)
{
    guarded(sheet(), [this, &name, &bytes] {
        CharacterDocument& doc = document();
        auto mode = CharacterDocument::LoadMode::Replace;
        if (doc.holdsCharacter()) {
            // An unsaved change selects the question that also offers Save.
            switch (ask(doc.isModified() ? Question::ReplaceChangedOrAdd : Question::ReplaceOrAdd,
                        nameOf(name))) {
            case Answer::Replace: break;
            case Answer::Add: mode = CharacterDocument::LoadMode::Add; break;
            case Answer::NewWindow:
                hide();
                openNewWindow(name);
                rememberCharacter(name);
                return;
            case Answer::Save:
                // Once saved, the character is replaced without a further question.
                roles().saveAsThen(
                    [this, name, bytes] { loadAs(name, bytes, CharacterDocument::LoadMode::Replace); });
                // Nothing is loaded here; the action handed to saveAsThen does that. It holds
                // copies of name and bytes because the references point to loadFile's locals,
                // which may be gone when it runs.
                return;
            // Any other answer, such as Cancel, ends here before hide(), so the dialog stays open.
            default: return;
            }
        } else if (!mayLeaveCharacter(doc, roles(), [this, name, bytes] {
                       loadAs(name, bytes, CharacterDocument::LoadMode::Replace);
                   })) {
            return;
        }
        loadAs(name, bytes, mode);
    });
}

void LoadDialog::loadAs(const std::string& name, const std::string& bytes, CharacterDocument::LoadMode mode)
{
    guarded(sheet(), [this, &name, &bytes, mode] {
        // The order matters: if load throws, rememberCharacter is not reached and the file does
        // not enter the recent list.
        hide();
        document().load(name, bytes, mode);
        rememberCharacter(name);
    });
}

} // namespace folio
