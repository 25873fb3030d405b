#pragma once
// AdvantageDialog, caption "Select Advantage To Add": the advantage purchase dialog, a name-list dialog
// over the advantage catalog table (see NameListDialog) with the core AdvantagePurchase.
// Memo1 (description) and Edit1 (cost) are read-only. activate reads "Advan.dat" and shows
// the awarded box in evolution mode only.
// Controls (AdvantageDialog.ui) beside the shared ones: Label1 "Cost" and CheckBox1 "This was awarded and has
// no cost" (evolution mode).
#include "core/catalog/PurchaseDialogs.h"
#include "gui/catalog/NameListDialog.h"
#include "ui_AdvantageDialog.h"

namespace folio {

class AdvantageDialog : public NameListDialogOf<AdvantagePurchase>, public Ui::Form2 {
    Q_OBJECT
public:
    AdvantageDialog(Sheet& sheet, Catalogs& catalogs, const WindowRoles& roles);

public slots:
    void Button1Click() override; // "Add"

private:
    void showControls() override;
};

} // namespace folio
