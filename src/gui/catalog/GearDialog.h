#pragma once
// GearDialog, caption "Purchase Gear": the gear purchase dialog with its availability check, a
// name-list dialog over the gear catalog table (see NameListDialog) with the core GearPurchase.
// Memo1 (description) and Edit1 (cost of one piece) are read-only. activate reads
// "gear.Dat".
// Controls (GearDialog.ui) beside the shared ones: Label1 "Cost"; Label3 "Availability" over
// CheckListBox1, the 17 availability codes, checkable; CheckBox1 "Verify Accessibility"; Label2
// "ITEM NOT AVAILABLE"; AvailabilityNote, the selected item's code and the entry to tick.
#include "core/catalog/PurchaseDialogs.h"
#include "gui/catalog/NameListDialog.h"
#include "ui_GearDialog.h"

namespace folio {

class GearDialog : public NameListDialogOf<GearPurchase>, public Ui::Form4 {
    Q_OBJECT
public:
    GearDialog(Sheet& sheet, Catalogs& catalogs, const WindowRoles& roles);

public slots:
    void CheckListBox1Click(int index, bool ticked);
    void CheckBox1Click(bool verify);
    void Button1Click() override; // "Add"

private:
    void showControls() override;
};

} // namespace folio
