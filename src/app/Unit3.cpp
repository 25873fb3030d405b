#include "app/Unit3.h"

#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "app/Windows.h"
#include "catalog/Unit2.h"
#include "sheet/QtGridModel.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace folio {

TForm3::TForm3(Windows& windows)
    : FormBase(windows, "Form3", QStringLiteral("Info"))
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    resize(360, 260);

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::showMessage(const std::string& text, bool focus)
{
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
