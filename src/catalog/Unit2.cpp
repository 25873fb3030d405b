/*
 * Connects the advantage dialog's controls to its core, adding the awarded tick and the message
 * from "Add" to what QtNameListDialog already handles.
 */
#include "catalog/Unit2.h"

#include "app/ErrorReport.h"
#include "catalog/QtCatalogViews.h"

namespace folio {

TForm2::TForm2(Windows& windows) : QtNameListDialogOf(windows)
{
    // setupUi makes the controls, so it must run before useNameControls takes their pointers.
    setupUi(this);
    useNameControls(ListBox1, Memo1, Edit1, core_.cost, Button1, Button2);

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
