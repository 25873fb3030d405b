#pragma once
// The program's message boxes take the keyboard focus as they appear, also on a desktop that
// does not hand it to a new window by itself: Enter then answers with the box's default button,
// Escape with its Cancel (or its only button).
class QMessageBox;

namespace folio {

// Runs `box` modally, active and with the focus on its default button; returns what exec returns.
int execFocused(QMessageBox& box);

} // namespace folio
