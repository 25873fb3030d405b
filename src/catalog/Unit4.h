#pragma once
// TForm4, caption "Purchase Gear": the gear purchase dialog with its availability check, a
// name-list dialog over the gear catalog table (see QtNameListDialog) with the core GearPurchase.
// Memo1 (description) and Edit1 (cost of one piece) are read-only. FormActivate reads
// "gear.Dat".
#include "catalog/PurchaseDialogs.h"
#include "catalog/QtNameListDialog.h"

class QCheckBox;
class QLabel;
class QListWidget;

namespace folio {

class TForm4 : public QtNameListDialogOf<GearPurchase> {
    Q_OBJECT
public:
    explicit TForm4(Windows& windows);

    QLabel* Label1;              // "Cost"
    QLabel* Label3;              // "Availability"
    QListWidget* CheckListBox1;  // the 17 availability codes, checkable
    QCheckBox* CheckBox1;        // "Verify Accessibility"
    QLabel* Label2;              // "ITEM NOT AVAILABLE"

public slots:
    void CheckListBox1Click(int index, bool ticked);
    void CheckBox1Click(bool verify);
    void Button1Click() override; // "Add"

private:
    void showControls() override;
};

} // namespace folio
