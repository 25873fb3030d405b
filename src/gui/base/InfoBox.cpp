/*
 * Fills the Info box's text control from Windows-1252 strings and shows or hides the window;
 * text() converts what the control holds back to Windows-1252.
 */
#include "gui/base/InfoBox.h"

#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/GridModel.h"
#include "gui/base/WindowRoles.h"

namespace folio {

InfoBox::InfoBox(Sheet& s, const WindowRoles& roles) : FormBase(s, roles)
{
    setupUi(this);

    connect(Button1, &QPushButton::clicked, this, &InfoBox::Button1Click);
}

void InfoBox::showMessage(const std::string& text, bool focus)
{
    Memo1->setPlainText(shownText(text));
    if (focus)
        showFocused();
    else
        showUnfocused();
}

void InfoBox::clearText()
{
    Memo1->clear();
}

void InfoBox::addLine(const std::string& line)
{
    Memo1->appendPlainText(fromCp1252(line));
}

std::string InfoBox::text() const
{
    // This is the text as shown: after showMessage() with 5000 characters it holds the first 4000
    // and an ellipsis, while lines from addLine() are appended uncut.
    return toCp1252(Memo1->toPlainText());
}

void InfoBox::deactivate()
{
    // Leaving the Info box for another window closes the advantage purchase dialog.
    if (FormBase* advantages = roles().window(WindowRole::AdvantagePurchase))
        advantages->hide();
}

void InfoBox::Button1Click()
{
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
