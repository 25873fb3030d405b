#pragma once
// TForm5, caption "Purchase Weapons": the weapon purchase dialog. The weapon catalog table is
// shown as it is (a view over Sheet::catalogs.weapons, titles as the header); its current cell is
// the weapon that "Add" buys. The window shows the state of its core (WeaponPurchase) and hands
// the user's input to it.
#include "app/FormBase.h"
#include "catalog/PurchaseDialogs.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace folio {

class GaugeProgress;
class QtGridModel;

class TForm5 : public FormBase {
    Q_OBJECT
public:
    explicit TForm5(Windows& windows);
    ~TForm5() override;

    QTableView* StringGrid1;     // the weapon catalog table
    QtGridModel* catalogModel;   // StringGrid1's model
    QPlainTextEdit* Memo1;       // description of the weapon last clicked
    QLabel* Label2;              // "Cost"
    QLineEdit* Edit1;            // cost of the weapon last clicked (read-only)
    QCheckBox* CheckBox1;        // "Verify Accessibility"
    QLabel* Label3;              // "Availability"
    QListWidget* CheckListBox1;  // the 17 availability codes, enabled while verifying
    QLabel* Label1;              // "ITEM NOT AVAILABLE"
    QPushButton* Button1;        // "Add"
    QPushButton* Button3;        // "Sort"
    QPushButton* Button2;        // "Close"
    QProgressBar* Gauge1;        // progress of a sort (vertical, hidden)

    WeaponPurchase& core() noexcept { return core_; }

    // The progress display that every table sort drives: Gauge1, shown only by "Sort".
    SortProgress* sortProgress() const;

    // Clears the table, writes its titles and widths, reads "Weapon.Dat" in file order and checks
    // the availability of the first weapon, the current row.
    void FormActivate() override;

    // The weapon catalog table was read again by another command: the table shows it, and the
    // weapon now in the current row is shown and checked.
    void catalogChanged();

public slots:
    void StringGrid1Click(int col, int row);
    void CheckBox1Click(bool verify);
    void CheckListBox1Click(int index, bool ticked);
    void Button1Click(); // "Add"
    void Button3Click(); // "Sort"
    void Button2Click(); // "Close"

private:
    void showTable();
    void showState();

    WeaponPurchase core_;
    std::unique_ptr<GaugeProgress> progress_;
    bool syncing_ = false;
};

} // namespace folio
