#include "gui/persistence/LoadDialog.h"

#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "core/persistence/FileDialogs.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Questions.h"
#include "ui_LoadDialog.h"

#include <QDir>
#include <QFile>

namespace folio {

LoadDialog::LoadDialog(CharacterDocument& document, const WindowRoles& roles)
    : FileDialogForm(document, roles)
{
    Ui::Form13 form;
    form.setupUi(this);
    useControls(form);
}

void LoadDialog::Button1Click()
{
    guarded(sheet(), [this] {
        CharacterDocument& doc = document();
        const std::string name = fileName();
        if (name.empty() || isFileMask(name)) {
            hide();
            doc.sheet().runPriorityRules();
            return;
        }
        const std::string bytes = doc.readFile(name);
        if (!looksLikeCharacterFile(bytes) && ask(Question::NotCharacterFile, name) != Answer::LoadAnyway)
            return;
        if (characterFileCutShort(bytes) &&
            ask(Question::IncompleteCharacterFile, name) != Answer::LoadAnyway)
            return;
        loadRead(name, bytes);
    });
}

void LoadDialog::loadRead(const std::string& name, const std::string& bytes)
{
    guarded(sheet(), [this, &name, &bytes] {
        CharacterDocument& doc = document();
        // Saved first, the character goes on to be loaded: the Save As window may have moved the
        // working directory, so the file is named from here.
        std::string file = name;
        if (!file.starts_with('/'))
            file = QFile::encodeName(QDir::currentPath()).toStdString() + "/" + file;
        if (!mayLeaveCharacter(doc, roles(), [this, file, bytes] { loadRead(file, bytes); }))
            return;
        auto mode = CharacterDocument::LoadMode::Replace;
        if (doc.holdsCharacter()) {
            switch (ask(Question::ReplaceOrAdd, name)) {
            case Answer::Replace: break;
            case Answer::Add: mode = CharacterDocument::LoadMode::Add; break;
            default: return;
            }
        }
        hide();
        doc.load(name, bytes, mode);
    });
}

} // namespace folio
