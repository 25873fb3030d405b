/*
 * Saves the character under a name the player types or picks, and keeps the button's caption in
 * step with whether that name already exists. A press of the button checks the document's own file
 * for outside changes, writes through the document, adds the file to the recent characters, hides
 * the dialog and runs the follow-up left by openThen. A double click joins the same path after a
 * question of its own. The follow-up lasts only while the dialog is shown, because hiding clears
 * it.
 */
#include "gui/persistence/SaveAsDialog.h"

#include "core/base/FileSystem.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/FileDialogs.h"
#include "core/sheet/Sheet.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Questions.h"
#include "gui/persistence/RecentCharacters.h"
#include "ui_SaveAsDialog.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <system_error>
#include <utility>

namespace folio {

SaveAsDialog::SaveAsDialog(CharacterDocument& document, const WindowRoles& roles)
    : FileDialogForm(document, roles)
{
    Ui::Form12 form;
    form.setupUi(this);
    useControls(form);
    connect(Edit1, &QLineEdit::textChanged, this, &SaveAsDialog::Edit1Change);
}

void SaveAsDialog::fileSelectionChanged()
{
    Edit1Change();
}

void SaveAsDialog::Edit1Change()
{
    guarded(sheet(), [this] {
        Button1->setText(wouldOverwrite(fileName()) ? QStringLiteral("Overwrite") : QStringLiteral("Save"));
    });
}

void SaveAsDialog::Button1Click()
{
    guarded(sheet(), [this] {
        const std::string name = fileName();
        // A mask skips both the check and the save, yet still reaches hide() below, so the dialog
        // closes with nothing written.
        if (!isFileMask(name) && !mayWriteOver(name))
            return;
        // An exception from saveAs skips everything below: the dialog stays open and its follow-up
        // waits for another try.
        const bool saved = !isFileMask(name) && document().saveAs(name);
        if (saved)
            rememberCharacter(name);
        // Taken out before hide(), because hideEvent empties afterSaving_ and the follow-up would
        // be lost.
        std::function<void()> then = std::exchange(afterSaving_, {});
        hide();
        // The command that asked for the save goes on.
        if (saved && then)
            then();
    });
}

bool SaveAsDialog::mayWriteOver(const std::string& name)
{
    // Only the document's own file is checked: another file's "Overwrite" was the player's choice.
    const std::string& own = document().fileName();
    std::error_code error;
    // equivalent compares the files themselves, so a link or another spelling of the path still
    // counts as the own file. If it cannot compare them it returns false, and no question is
    // asked.
    if (own.empty() || !std::filesystem::equivalent(absolutePath(name), own, error) ||
        !document().fileChangedOutside())
        return true;
    switch (ask(Question::FileChangedOutside, name)) {
    case Answer::Overwrite: return true;
    case Answer::OtherName:
        // The dialog stays, with the name ready to be typed over.
        Edit1->setFocus();
        Edit1->selectAll();
        return false;
    default: hide(); return false;
    }
}

QByteArray SaveAsDialog::startingName() const
{
    // Where the document's file lies: a name in the working directory, else its whole path.
    const std::string& file = document().fileName();
    if (!file.empty()) {
        const std::string path = absolutePath(file);
        const std::string here = absolutePath(".");
        // Both sides must end in a slash to match; the root directory already does and must not
        // get a second.
        const bool inWorkingDirectory = directoryOf(path) == (here.ends_with('/') ? here : here + "/");
        return QByteArray::fromStdString(inWorkingDirectory ? nameOf(path) : path);
    }
    if (sheet().characterName == Sheet::kUnnamedCharacter)
        return FileDialogForm::startingName();
    QString name = fromCp1252(sheet().characterName).trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    // A name starting with a dot would be a hidden file on Unix, so it gets the mask, as a blank
    // one does.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return FileDialogForm::startingName();
    return QFile::encodeName(name + QStringLiteral(".KSF"));
}

void SaveAsDialog::fileChosen()
{
    const std::string name = fileName();
    // Button1Click may ask once more, if this is the character's own file and another program
    // changed it.
    if (wouldOverwrite(name) && ask(Question::Overwrite, name) != Answer::Overwrite)
        return;
    Button1Click();
}

void SaveAsDialog::openThen(std::function<void()> afterSaving)
{
    showFocused();
    // Replaces a follow-up still waiting from an earlier call.
    afterSaving_ = std::move(afterSaving);
}

void SaveAsDialog::hideEvent(QHideEvent* e)
{
    // A dialog closed without saving must not leave its follow-up to run after some later,
    // unrelated save.
    afterSaving_ = {};
    FileDialogForm::hideEvent(e);
}

} // namespace folio
