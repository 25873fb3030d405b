#include "catalog/Unit2.h"

#include "app/ErrorReport.h"
#include "catalog/QtCatalogViews.h"

#include <QCheckBox>
#include <QLabel>

namespace folio {

TForm2::TForm2(Windows& windows)
    : QtNameListDialogOf(windows, "Form2", QStringLiteral("Select Advantage To Add"), QSize(440, 300))
{
    makeNameList(core_.table());
    makeMemo(QRect(216, 8, 216, 150), true);

    Label1 = new QLabel(QStringLiteral("Cost"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(216, 171, 40, 16);
    makeCostField(QRect(260, 168, 60, 22), core_.cost, true);

    CheckBox1 = new QCheckBox(QStringLiteral("This was awarded and has no cost"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(216, 200, 216, 20);
    CheckBox1->hide();

    makeButtons(QPoint(236, 262), QPoint(336, 262));

    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        guarded(sheet(), [this, on] { core_.awarded = on; });
    });
}

void TForm2::showControls()
{
    CheckBox1->setVisible(core_.awardedVisible);
    showTick(CheckBox1, core_.awarded);
}

void TForm2::Button1Click()
{
    guarded(sheet(), [this] {
        const InfoText info = core_.Button1Click();
        showState();
        showInfo(info);
    });
}

} // namespace folio
