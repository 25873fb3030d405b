/*
 * Connects the gear dialog's controls to its core and adds the availability check to the shared
 * name list. The code ticks, the verify box and "Add" change the core inside guarded(), and
 * showState then redraws the controls from it, including the warning, whose visibility the core
 * decides.
 */
#include "catalog/Unit4.h"

#include "app/ErrorReport.h"
#include "catalog/QtCatalogViews.h"

namespace folio {

TForm4::TForm4(Windows& windows) : QtNameListDialogOf(windows)
{
    setupUi(this);
    useNameControls(ListBox1, Memo1, Edit1, core_.cost, Button1, Button2);
    fillCodeList(CheckListBox1);
    // Set before toggled is connected below, so the starting value does not come back as a click.
    CheckBox1->setChecked(core_.availability.verify);
    fitWarningLabel(Label2);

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
