#include "gui/persistence/LoadDialog.h"

#include "core/base/Errors.h"
#include "core/catalog/Catalogs.h"
#include "core/persistence/CharacterFile.h"
#include "core/persistence/FileDialogs.h"
#include "core/sheet/Sheet.h"
#include "gui/base/ErrorReport.h"
#include "gui/persistence/Questions.h"
#include "ui_LoadDialog.h"

namespace folio {

namespace {

// Race, pools, characteristics and points follow the loaded priorities and attributes.
void runPriorityRules(Sheet& s)
{
    s.racePriorityChanged();
    s.attributePriorityChanged();
    s.skillPriorityChanged();
    s.advantagePriorityChanged();
    s.ironstriderPriorityChanged();
}

} // namespace

void loadCharacterBytes(Sheet& sheet, std::string_view bytes)
{
    loadCharacterFromBytes(sheet, bytes);
    runPriorityRules(sheet);
}

LoadDialog::LoadDialog(Windows& windows) : FileDialogForm(windows)
{
    Ui::Form13 form;
    form.setupUi(this);
    useControls(form);
}

void LoadDialog::Button1Click()
{
    guarded(sheet(), [this] {
        Sheet& s = sheet();
        const std::string name = fileName();
        if (name.empty() || isFileMask(name)) {
            hide();
            runPriorityRules(s);
            return;
        }
        std::string bytes;
        if (const int err = fileSystem().readFile(name, bytes))
            throw FileError::about(err, name);
        if (!looksLikeCharacterFile(bytes) && ask(Question::NotCharacterFile, name) != Answer::LoadAnyway)
            return;
        if (!mayLeaveCharacter(windows()))
            return;
        bool adding = false;
        if (holdsCharacter(s)) {
            switch (ask(Question::ReplaceOrAdd, name)) {
            case Answer::Replace: s.newCharacter(); break;
            case Answer::Add: adding = true; break;
            default: return;
            }
        }
        hide();
        loadCharacterBytes(s, bytes);
        if (adding)
            recomputeMoneyAfterAddingLoad(s, catalogs().gear, catalogs().weapons);
        else
            s.markSaved();
    });
}

} // namespace folio
