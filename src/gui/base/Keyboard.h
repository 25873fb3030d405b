#pragma once
// The keyboard of the windows, in one place:
// - the main window's shortcuts: Ctrl+S "Save", Ctrl+O "Load", Ctrl+P "Print", Ctrl+Q "Quit"
//   and F1 "About", each a click on its button (so it runs what the button runs), and named in
//   the button's tooltip;
// - in every other window, Escape closes it as its "Close" or "Cancel" button does (or hides it,
//   when it has none), and Enter or Return presses its main button, unless the focus is on a
//   button (which Enter presses instead) or in a box of several lines (where Enter starts a new
//   line).
#include <span>

class QPushButton;

namespace folio {

class FormBase;

// `forms`: the windows in creation order, the main window first.
void installKeyboard(std::span<FormBase* const> forms);
// Escape, as above, for a window beside the fifteen, and Enter pressing `mainButton` (none: Enter
// is left to the window's controls).
void installDialogKeys(FormBase* form, QPushButton* mainButton);

} // namespace folio
