#include "catalog/Unit4.h"

#include "app/ErrorReport.h"
#include "app/Windows.h"
#include "catalog/QtCatalogViews.h"
#include "catalog/Unit5.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace folio {

TForm4::TForm4(Windows& windows)
    : FormBase(windows, "Form4", QStringLiteral("Purchase Gear")), core_(windows.sheet)
{
    setFixedSize(560, 330);

    names_ = new QtNameListModel(core_.table(), this);
    ListBox1 = new QtNameList(names_, this);
    ListBox1->setGeometry(8, 8, 200, 314);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(216, 8, 240, 130);

    Label1 = new QLabel(QStringLiteral("Cost"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(216, 151, 40, 16);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setGeometry(260, 148, 72, 22);

    Label3 = new QLabel(QStringLiteral("Availability"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(464, 8, 88, 16);
    CheckListBox1 = makeCodeList(this);
    CheckListBox1->move(464, 26);
    CheckListBox1->setFixedWidth(88);

    CheckBox1 = new QCheckBox(QStringLiteral("Verify Accessibility"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(216, 180, 240, 20);
    CheckBox1->setChecked(core_.availability.verify);

    Label2 = makeWarningLabel(this, "Label2");
    Label2->move(216, 216);

    Button1 = new QPushButton(QStringLiteral("Add"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(364, 296, 88, 26);
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(464, 296, 88, 26);

    connect(ListBox1, &QtNameList::nameSelected, this, &TForm4::ListBox1Click);
    onCodeClicked(CheckListBox1, [this](int index, bool ticked) { CheckListBox1Click(index, ticked); });
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm4::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

void TForm4::showState()
{
    showText(Memo1, core_.description);
    showText(Edit1, core_.cost);
    showCodeTicks(CheckListBox1, core_.availability);
    {
        QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(core_.availability.verify);
    }
    Label2->setVisible(core_.availability.warning);
    ListBox1->showSelected(core_.selected);
}

void TForm4::FormActivate()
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

void TForm4::catalogChanged()
{
    core_.selected = -1;
    names_->refresh();
    showState();
}

void TForm4::ListBox1Click(int position)
{
    guarded(sheet(), [this, position] {
        core_.ListBox1Click(position);
        showState();
    });
}

void TForm4::CheckListBox1Click(int index, bool ticked)
{
    guarded(sheet(), [this, index, ticked] {
        core_.CheckListBox1Click(index, ticked);
        showState();
    });
}

void TForm4::CheckBox1Click(bool verify)
{
    guarded(sheet(), [this, verify] {
        core_.CheckBox1Click(verify);
        showState();
    });
}

void TForm4::Button1Click()
{
    guarded(sheet(), [this] {
        core_.Button1Click();
        showState();
    });
}

void TForm4::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
