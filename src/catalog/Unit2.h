#pragma once
// TForm2, caption "Select Advantage To Add": the advantage purchase dialog, a name-list dialog
// over the advantage catalog table (see QtNameListDialog) with the core AdvantagePurchase.
// Memo1 (description) and Edit1 (cost) are read-only. FormActivate reads "Advan.dat" and shows
// the awarded box in evolution mode only.
#include "catalog/PurchaseDialogs.h"
#include "catalog/QtNameListDialog.h"

class QCheckBox;
class QLabel;

namespace folio {

class TForm2 : public QtNameListDialogOf<AdvantagePurchase> {
    Q_OBJECT
public:
    explicit TForm2(Windows& windows);

    QLabel* Label1;            // "Cost"
    QCheckBox* CheckBox1;      // "This was awarded and has no cost" (evolution mode)

public slots:
    void Button1Click() override; // "Add"

private:
    void showControls() override;
};

} // namespace folio
