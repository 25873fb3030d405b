#pragma once
// TForm3, caption "Info": the one Info box that shows every message and description.
#include "app/FormBase.h"

#include <string>

class QPlainTextEdit;
class QPushButton;

namespace folio {

class TForm3 : public FormBase {
    Q_OBJECT
public:
    explicit TForm3(Windows& windows);

    QPlainTextEdit* Memo1;  // read-only text
    QPushButton* Button1;   // "Close"

    // Makes the box visible and replaces its whole text with `text` (Windows-1252). With `focus`
    // the box also becomes the active window; otherwise the active window keeps the focus.
    void showMessage(const std::string& text, bool focus);

    // Empties the text / adds one line at its end (Windows-1252).
    void clearText();
    void addLine(const std::string& line);

    // The text, one entry per line (Windows-1252).
    std::string text() const;

    void FormDeactivate() override;

public slots:
    void Button1Click();
};

} // namespace folio
