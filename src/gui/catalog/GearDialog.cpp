/*
 * Connects the gear form to its purchase core. A handler changes the core inside guarded and then
 * calls showState, which ends in showControls; the ticks, the verify box, the warning and the note
 * are therefore set from the core and not from the click itself.
 */
#include "gui/catalog/GearDialog.h"

#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/catalog/CatalogViews.h"

namespace folio {

GearDialog::GearDialog(Sheet& s, Catalogs& c, const WindowRoles& roles) : NameListDialogOf(s, c, roles)
{
    setupUi(this);
    useNameControls(ListBox1, FilterEdit, Memo1, Edit1, core_.cost, Button1, Button2, CatalogFindings,
                    FindingsButton, EditCatalogButton);
    fillCodeList(CheckListBox1);
    // Set before toggled is connected, so the starting value isn't taken for a click.
    CheckBox1->setChecked(core_.availability.verify);
    fitWarningLabel(Label2);

    // Connected after fillCodeList, whose changes to the entries would otherwise arrive as clicks.
    onCodeClicked(CheckListBox1, [this](int index, bool ticked) { CheckListBox1Click(index, ticked); });
    connect(CheckBox1, &QCheckBox::toggled, this, &GearDialog::CheckBox1Click);
}

void GearDialog::showControls()
{
    showCodeTicks(CheckListBox1, core_.availability);
    showTick(CheckBox1, core_.availability.verify);
    Label2->setVisible(core_.availability.warning);
    AvailabilityNote->setText(fromCp1252(availabilityNote(core_.code, core_.availability)));
}

void GearDialog::CheckListBox1Click(int index, bool ticked)
{
    guarded(sheet(), [this, index, ticked] {
        core_.setCodeTicked(index, ticked);
        showState();
    });
}

void GearDialog::CheckBox1Click(bool verify)
{
    guarded(sheet(), [this, verify] {
        core_.setVerifyAvailability(verify);
        showState();
    });
}

void GearDialog::Button1Click()
{
    guarded(sheet(), [this] {
        core_.addSelected();
        showState();
    });
}

} // namespace folio
