#pragma once
// TForm2, caption "Select Advantage To Add": the advantage purchase dialog, a name-list dialog
// over the advantage catalog table (see QtNameListDialog) with the core AdvantagePurchase.
// Memo1 (description) and Edit1 (cost) are read-only. FormActivate reads "Advan.dat" and shows
// the awarded box in evolution mode only.
// Controls (Unit2.ui) beside the shared ones: Label1 "Cost" and CheckBox1 "This was awarded and has
// no cost" (evolution mode).
#include "catalog/PurchaseDialogs.h"
#include "catalog/QtNameListDialog.h"
#include "ui_Unit2.h"

namespace folio {

class TForm2 : public QtNameListDialogOf<AdvantagePurchase>, public Ui::Form2 {
    Q_OBJECT
public:
    explicit TForm2(Windows& windows);

public slots:
    void Button1Click() override; // "Add"

private:
    void showControls() override;
};

} // namespace folio
