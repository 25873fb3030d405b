#pragma once
// TForm4, caption "Purchase Gear": the gear purchase dialog with its availability check. The
// window shows the state of its core (GearPurchase) and hands the user's input to it; the name
// list is a view over the gear catalog table.
#include "app/FormBase.h"
#include "catalog/PurchaseDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace folio {

class QtNameList;
class QtNameListModel;

class TForm4 : public FormBase {
    Q_OBJECT
public:
    explicit TForm4(Windows& windows);

    QtNameList* ListBox1;        // the item names, a view over StringGrid1's column 0
    QPlainTextEdit* Memo1;       // description (read-only)
    QLabel* Label1;              // "Cost"
    QLineEdit* Edit1;            // cost of one piece (read-only)
    QLabel* Label3;              // "Availability"
    QListWidget* CheckListBox1;  // the 17 availability codes, checkable
    QCheckBox* CheckBox1;        // "Verify Accessibility"
    QLabel* Label2;              // "ITEM NOT AVAILABLE"
    QPushButton* Button1;        // "Add"
    QPushButton* Button2;        // "Close"

    GearPurchase& core() noexcept { return core_; }

    // Clears the catalog table, reads "gear.Dat" and shows the new list with nothing selected.
    void FormActivate() override;

    // The gear catalog table was read again by another command: the list shows it, with nothing
    // selected.
    void catalogChanged();

public slots:
    void ListBox1Click(int position);
    void CheckListBox1Click(int index, bool ticked);
    void CheckBox1Click(bool verify);
    void Button1Click(); // "Add"
    void Button2Click(); // "Close"

private:
    void showState();

    GearPurchase core_;
    QtNameListModel* names_;
};

} // namespace folio
