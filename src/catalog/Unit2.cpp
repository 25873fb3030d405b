#include "catalog/Unit2.h"

#include "app/ErrorReport.h"
#include "app/Unit3.h"
#include "app/Windows.h"
#include "catalog/QtCatalogViews.h"
#include "catalog/Unit5.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace folio {

TForm2::TForm2(Windows& windows)
    : FormBase(windows, "Form2", QStringLiteral("Select Advantage To Add")), core_(windows.sheet)
{
    setFixedSize(440, 300);

    names_ = new QtNameListModel(core_.table(), this);
    ListBox1 = new QtNameList(names_, this);
    ListBox1->setGeometry(8, 8, 200, 284);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(216, 8, 216, 150);

    Label1 = new QLabel(QStringLiteral("Cost"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(216, 171, 40, 16);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setGeometry(260, 168, 60, 22);

    CheckBox1 = new QCheckBox(QStringLiteral("This was awarded and has no cost"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(216, 200, 216, 20);
    CheckBox1->hide();

    Button1 = new QPushButton(QStringLiteral("Add"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(236, 262, 88, 26);
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(336, 262, 88, 26);

    connect(ListBox1, &QtNameList::nameSelected, this, &TForm2::ListBox1Click);
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        guarded(sheet(), [this, on] { core_.awarded = on; });
    });
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

void TForm2::showState()
{
    showText(Memo1, core_.description);
    showText(Edit1, core_.cost);
    CheckBox1->setVisible(core_.awardedVisible);
    {
        QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(core_.awarded);
    }
    ListBox1->showSelected(core_.selected);
}

void TForm2::FormActivate()
{
    guarded(sheet(), [this] {
        try {
            core_.FormActivate(windows().form5->sortProgress());
        } catch (...) {
            // A catalog that cannot be read leaves the table cleared: the list shows that too.
            names_->refresh();
            showState();
            throw;
        }
        names_->refresh();
        showState();
    });
}

void TForm2::catalogChanged()
{
    core_.selected = -1;
    names_->refresh();
    showState();
}

void TForm2::ListBox1Click(int position)
{
    guarded(sheet(), [this, position] {
        core_.ListBox1Click(position);
        showState();
    });
}

void TForm2::Button1Click()
{
    guarded(sheet(), [this] {
        const InfoText info = core_.Button1Click();
        showState();
        if (info)
            windows().form3->showMessage(*info, true);
    });
}

void TForm2::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
