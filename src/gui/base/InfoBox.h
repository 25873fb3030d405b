#pragma once
// InfoBox, caption "Info": the one Info box that shows every message and description.
// Controls (InfoBox.ui): Memo1, the read-only text, above Button1 "Close".
#include "gui/base/FormBase.h"
#include "ui_InfoBox.h"

#include <string>

namespace folio {

class InfoBox : public FormBase, public Ui::Form3 {
    Q_OBJECT
public:
    InfoBox(Sheet& sheet, const WindowRoles& roles);

    // Makes the box visible and replaces its whole text with `text` (Windows-1252). With `focus`
    // the box also becomes the active window; otherwise the active window keeps the focus.
    void showMessage(const std::string& text, bool focus);

    // Empties the text / adds one line at its end (Windows-1252).
    void clearText();
    void addLine(const std::string& line);

    // The text, one entry per line (Windows-1252).
    std::string text() const;

    void deactivate() override;

public slots:
    void Button1Click();
};

} // namespace folio
