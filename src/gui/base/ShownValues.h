#pragma once
// Values of the core shown in controls without reporting them as the user's input.
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace folio {

// Shows a text (Windows-1252) in a field without reporting it as typed; an unchanged text is left
// alone, so the cursor and the scroll position stay.
void showText(QLabel* label, const std::string& text);
void showText(QLineEdit* edit, const std::string& text);
void showText(QPlainTextEdit* memo, const std::string& text);

// Shows a check box ticked or not without reporting it as a click.
void showTick(QCheckBox* box, bool ticked);

} // namespace folio
