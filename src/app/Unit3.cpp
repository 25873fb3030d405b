/*
 * Fills a text box from Windows-1252 strings, reads it back in that encoding, and shows the window
 * with or without taking the focus.
 */
#include "app/Unit3.h"

#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "app/Windows.h"
#include "catalog/Unit2.h"
#include "sheet/QtGridModel.h"

namespace folio {

TForm3::TForm3(Windows& windows) : FormBase(windows)
{
    setupUi(this);

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::showMessage(const std::string& text, bool focus)
{
    // Set before the window is shown, so a box already open without focus still gets the new text.
    Memo1->setPlainText(shownText(text));
    if (focus)
        showFocused();
    else
        showUnfocused();
}

void TForm3::clearText()
{
    Memo1->clear();
}

void TForm3::addLine(const std::string& line)
{
    Memo1->appendPlainText(fromCp1252(line));
}

std::string TForm3::text() const
{
    return toCp1252(Memo1->toPlainText());
}

// form2 is created before this window and destroyed after it.
void TForm3::FormDeactivate()
{
    // Leaving the Info box for another window closes the advantage purchase dialog.
    windows().form2->hide();
}

void TForm3::Button1Click()
{
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
