/*
 * Puts questions to the user through one replaceable function and turns the reply into an Answer.
 * ask() calls the asker set by setAsker(); with none set it returns a fixed answer, so code that
 * asks also runs without a window. installMessageBoxAsker() sets the asker that opens message
 * boxes, with text and buttons chosen by the Question. mayLeaveCharacter() builds on ask() and
 * decides whether the caller may drop the present character now or has to leave the rest to a
 * save.
 */
#include "gui/base/Questions.h"

#include "core/persistence/CharacterDocument.h"
#include "gui/base/Cp1252.h"
#include "gui/base/FormBase.h"
#include "gui/base/MessageBoxes.h"
#include "gui/base/WindowRoles.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

namespace folio {

namespace {

// The one asker shared by setAsker() and ask(). Being a local static, it is built at the first
// call, so it can be used while other statics are still being set up; it starts empty.
Asker& currentAsker()
{
    static Asker asker;
    return asker;
}

// Save / Discard / Cancel about something changed since it was last saved.
Answer askToSave(QMessageBox& box, const QString& changed)
{
    box.setText(changed);
    box.setInformativeText(QStringLiteral("Do you want to save it?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    // These are standard buttons, so the value exec returns names the one pressed; anything but
    // Save and Discard, such as Escape, counts as Cancel.
    switch (execFocused(box)) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Cancel;
    }
}

// Load Anyway / Cancel about a file that may not give the character it should.
Answer askToLoadAnyway(QMessageBox& box, const QString& doubt,
                       const QString& question = QStringLiteral("Load it anyway?"),
                       const QString& button = QStringLiteral("Load Anyway"))
{
    box.setIcon(QMessageBox::Warning);
    box.setText(doubt);
    box.setInformativeText(question);
    QPushButton* load = box.addButton(button, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    execFocused(box);
    // The accepting button has a caption of its own and no StandardButton value, so it is
    // recognised by its pointer. The answer is LoadAnyway whatever the caption, also for "Open
    // Anyway".
    return box.clickedButton() == load ? Answer::LoadAnyway : Answer::Cancel;
}

Answer askWithMessageBox(Question question, const std::string& file)
{
    // Turns the bytes of the file name into text for the messages. RestoreLostCharacter does not
    // use it: there `file` is shown as Windows-1252 text.
    const QString name = QFile::decodeName(QByteArray::fromStdString(file));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Folioforge"), QString(), QMessageBox::NoButton,
                    QApplication::activeWindow());
    switch (question) {
    case Question::UnsavedChanges:
        return askToSave(box, QStringLiteral("The character has changed since it was last saved."));
    case Question::ReplaceOrAdd:
    case Question::ReplaceChangedOrAdd: {
        const bool changed = question == Question::ReplaceChangedOrAdd;
        box.setText(
            changed ? QStringLiteral("The sheet holds a character that has changed since it was last saved.")
                    : QStringLiteral("The sheet already holds a character."));
        // arg() fills every %1 at once, so one call puts the name in all three places.
        box.setInformativeText(
            changed
                ? QStringLiteral("Save it first and then replace it with \"%1\", replace it without saving, "
                                 "add \"%1\" to it, or open \"%1\" in a new window?")
                      .arg(name)
                : QStringLiteral("Replace it with \"%1\", add \"%1\" to it, or open \"%1\" in a new window?")
                      .arg(name));
        // Without changes there is nothing to save first: the button is left out and `save` stays
        // null.
        QPushButton* save =
            changed ? box.addButton(QStringLiteral("Save First"), QMessageBox::AcceptRole) : nullptr;
        QPushButton* replace = box.addButton(QStringLiteral("Replace"), changed ? QMessageBox::DestructiveRole
                                                                                : QMessageBox::AcceptRole);
        QPushButton* add = box.addButton(QStringLiteral("Add"), QMessageBox::AcceptRole);
        QPushButton* window = box.addButton(QStringLiteral("New Window"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(changed ? save : replace);
        execFocused(box);
        const QAbstractButton* clicked = box.clickedButton();
        // The null test has to come first. With an unchanged sheet `save` is null, so a null
        // `clicked` would otherwise equal it and give Answer::Save for a box nobody answered.
        return clicked == nullptr   ? Answer::Cancel
               : clicked == save    ? Answer::Save
               : clicked == replace ? Answer::Replace
               : clicked == add     ? Answer::Add
               : clicked == window  ? Answer::NewWindow
                                    : Answer::Cancel;
    }
    case Question::OpenElsewhere:
        return askToLoadAnyway(box, QStringLiteral("\"%1\" is open in another Folioforge window.").arg(name),
                               QStringLiteral("Open it here too? The window that saves last writes over the "
                                              "other's changes."),
                               QStringLiteral("Open Anyway"));
    case Question::FileChangedOutside: {
        box.setIcon(QMessageBox::Warning);
        box.setText(QStringLiteral("\"%1\" was changed by another program since it was loaded or saved here.")
                        .arg(name));
        box.setInformativeText(
            QStringLiteral("Overwrite those changes, save under another name, or cancel?"));
        QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::DestructiveRole);
        QPushButton* other =
            box.addButton(QStringLiteral("Save Under Another Name"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(other);
        execFocused(box);
        return box.clickedButton() == overwrite ? Answer::Overwrite
               : box.clickedButton() == other   ? Answer::OtherName
                                                : Answer::Cancel;
    }
    case Question::Overwrite: {
        box.setIcon(QMessageBox::Warning);
        box.setText(QStringLiteral("\"%1\" already exists.").arg(name));
        box.setInformativeText(QStringLiteral("Overwrite it with this character?"));
        QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        execFocused(box);
        return box.clickedButton() == overwrite ? Answer::Overwrite : Answer::Cancel;
    }
    case Question::NotCharacterFile:
        return askToLoadAnyway(box, QStringLiteral("\"%1\" does not look like a character file.").arg(name));
    case Question::IncompleteCharacterFile:
        return askToLoadAnyway(
            box, QStringLiteral("\"%1\" looks incomplete: it ends before its last line \"END\".").arg(name));
    case Question::UnsavedCatalog:
        return askToSave(box,
                         QStringLiteral("The catalog \"%1\" has changed since it was last saved.").arg(name));
    case Question::RestoreLostCharacter: {
        box.setText(QStringLiteral("Folioforge ended before this character was saved:"));
        box.setInformativeText(fromCp1252(file) + QStringLiteral("\n\nRestore it?"));
        QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Discard);
        box.setDefaultButton(restore);
        execFocused(box);
        // There is no Cancel here: anything but Restore comes back as Discard.
        return box.clickedButton() == restore ? Answer::Restore : Answer::Discard;
    }
    }
    return Answer::Cancel;
}

} // namespace

// Hands back the asker that was set before, so a caller can put its own in for a while and then
// restore the old one.
Asker setAsker(Asker asker)
{
    Asker previous = std::move(currentAsker());
    currentAsker() = std::move(asker);
    return previous;
}

Answer ask(Question question, const std::string& file)
{
    // A copy, so an asker may replace itself while it runs.
    const Asker asker = currentAsker();
    if (asker)
        return asker(question, file);
    // With no asker set nobody can be asked, so the answers let the work go on: unsaved changes
    // are dropped, a doubtful file is loaded and an existing one is overwritten. None of these
    // answers is Cancel.
    switch (question) {
    case Question::UnsavedChanges: return Answer::Discard;
    case Question::ReplaceOrAdd: return Answer::Add;
    case Question::ReplaceChangedOrAdd: return Answer::Add;
    case Question::OpenElsewhere: return Answer::LoadAnyway;
    case Question::FileChangedOutside: return Answer::Overwrite;
    case Question::Overwrite: return Answer::Overwrite;
    case Question::NotCharacterFile: return Answer::LoadAnyway;
    case Question::IncompleteCharacterFile: return Answer::LoadAnyway;
    case Question::RestoreLostCharacter: return Answer::Discard;
    case Question::UnsavedCatalog: return Answer::Discard;
    }
    return Answer::Cancel;
}

void installMessageBoxAsker()
{
    setAsker(askWithMessageBox);
}

// True means the caller goes on by itself; goOn is not called here. After false the caller must
// stop: on Save goOn was handed to saveAsThen(), and running the work as well could do it twice;
// on Cancel goOn is dropped. With no asker set, a changed character gives Discard and so true.
bool mayLeaveCharacter(const CharacterDocument& document, const WindowRoles& roles,
                       std::function<void()> goOn)
{
    if (!document.isModified())
        return true;
    switch (ask(Question::UnsavedChanges)) {
    case Answer::Discard: return true;
    case Answer::Save: roles.saveAsThen(std::move(goOn)); return false;
    default: return false;
    }
}

} // namespace folio
