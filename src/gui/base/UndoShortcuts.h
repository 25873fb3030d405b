#pragma once
// The keys of the character's history, kept apart from the windows' other keys: Ctrl+Z undoes the
// last command of the sheet, Ctrl+Shift+Z and Ctrl+Y redo it.
class QAction;

namespace folio {

class FormBase;

// What the keys do in the window's text boxes.
enum class TextBoxes {
    // The boxes edit the sheet (the main window's): the keys go back and forth in the sheet's
    // history there too, where the box's own undo would record its change as a new command.
    EditTheSheet,
    // The boxes hold a dialog's own input (a cost, a level, a name, a filter): the keys undo and
    // redo the box's own typing; the sheet's history is reached from the window's other controls.
    OwnTyping,
};

// Gives a window that edits the sheet the undo and redo keys. A step undone or redone from a
// window other than the main window brings the main window forward, where the change shows. A
// window that has the keys already keeps them as they are.
void addUndoShortcuts(FormBase& form, TextBoxes boxes = TextBoxes::OwnTyping);

} // namespace folio
