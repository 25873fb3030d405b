#pragma once
// The keys of the character's history, kept apart from the windows' other keys: Ctrl+Z undoes the
// last command of the sheet, Ctrl+Shift+Z and Ctrl+Y redo it.
class QAction;

namespace folio {

class FormBase;

// Gives a window that edits the sheet the undo and redo keys. They work wherever the focus is in
// the window, a text field included: its own undo of the text it shows would otherwise take the
// keys, and would record its change as a new command instead of going back.
void addUndoShortcuts(FormBase& form);

} // namespace folio
