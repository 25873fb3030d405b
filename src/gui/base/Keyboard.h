#pragma once
// The keyboard of the windows, in one place:
// - the keys of the character's commands (the main window's menu bar gives them: Ctrl+N "New",
//   Ctrl+O "Load", Ctrl+S "Save", Ctrl+P "Print", Ctrl+Q "Quit") and the undo and redo keys work
//   in every window of the program but the catalog editor, whose Ctrl+S, Ctrl+Z and Ctrl+Y are
//   the catalog's own;
// - in every other window, Escape closes it as its "Close" or "Cancel" button does (or hides it,
//   when it has none), and Enter or Return presses its main button, unless the focus is on a
//   button (which Enter presses instead) or in a box of several lines (where Enter starts a new
//   line).
#include <QList>

#include <span>

class QAction;
class QPushButton;

namespace folio {

class FormBase;

// `forms`: the windows in creation order, the main window first; `characterKeys`: the main
// window's actions of the character's commands.
void installKeyboard(std::span<FormBase* const> forms, const QList<QAction*>& characterKeys);
// The keys of the character's commands and of undo and redo in `form`.
void addCharacterKeys(FormBase& form, const QList<QAction*>& characterKeys);
// Escape, as above, for a window beside the fifteen, and Enter pressing `mainButton` (none: Enter
// is left to the window's controls).
void installDialogKeys(FormBase* form, QPushButton* mainButton);

} // namespace folio
