#include "catalog/Unit4.h"

#include "app/ErrorReport.h"
#include "catalog/QtCatalogViews.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

namespace folio {

TForm4::TForm4(Windows& windows)
    : QtNameListDialogOf(windows, "Form4", QStringLiteral("Purchase Gear"), QSize(560, 330))
{
    makeNameList(core_.table());
    makeMemo(QRect(216, 8, 240, 130), true);

    Label1 = new QLabel(QStringLiteral("Cost"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(216, 151, 40, 16);
    makeCostField(QRect(260, 148, 72, 22), core_.cost, true);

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

    makeButtons(QPoint(364, 296), QPoint(464, 296));

    onCodeClicked(CheckListBox1, [this](int index, bool ticked) { CheckListBox1Click(index, ticked); });
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm4::CheckBox1Click);
}

void TForm4::showControls()
{
    showCodeTicks(CheckListBox1, core_.availability);
    showTick(CheckBox1, core_.availability.verify);
    Label2->setVisible(core_.availability.warning);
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

} // namespace folio
