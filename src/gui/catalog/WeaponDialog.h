#pragma once
// WeaponDialog, caption "Purchase Weapons": the weapon purchase dialog. The weapon catalog table is
// shown as it is (a view over Catalogs::weapons, titles as the header); its current cell is
// the weapon that "Add" buys. The window shows the state of its core (WeaponPurchase) and hands
// the user's input to it.
//
// Controls (WeaponDialog.ui): StringGrid1, the weapon catalog table; Label3 "Availability" over
// CheckListBox1, the 17 availability codes, enabled while verifying; Memo1, the description of
// the weapon in the current row; Label2 "Cost" and Edit1, its cost (read-only); CheckBox1 "Verify
// Accessibility"; Label1 "ITEM NOT AVAILABLE"; AvailabilityNote, the weapon's code and the entry
// to tick; Button1 "Add", Button3 "Sort", Button2 "Close";
// Gauge1, the progress of a sort (vertical, hidden); the findings line CatalogFindings and
// FindingsButton "Details..." along the bottom (FindingsLine), and EditCatalogButton "Edit
// Catalog...", which opens the catalog editor on the weapon catalog.
#include "core/catalog/PurchaseDialogs.h"
#include "gui/base/FormBase.h"
#include "ui_WeaponDialog.h"

#include <cstdint>
#include <memory>

namespace folio {

class FindingsLine;
class GaugeProgress;
class GridModel;

class WeaponDialog : public FormBase, public Ui::Form5 {
    Q_OBJECT
public:
    WeaponDialog(Sheet& sheet, Catalogs& catalogs, const WindowRoles& roles);
    ~WeaponDialog() override;

    GridModel* catalogModel; // StringGrid1's model

    WeaponPurchase& core() noexcept { return core_; }

    // Clears the table, writes its titles and widths, reads "Weapon.Dat" in file order and checks
    // the availability of the first weapon, the current row.
    void activate() override;

public slots:
    void StringGrid1Click(int col, int row);
    void CheckBox1Click(bool verify);
    void CheckListBox1Click(int index, bool ticked);
    void Button1Click(); // "Add"
    void Button3Click(); // "Sort"
    void Button2Click(); // "Close"

private:
    // The weapon catalog table was read or sorted: the table shows it. After a read by another
    // command, the weapon now in the current row is shown and checked as well.
    void catalogChanged();
    void showTable();
    void showState();
    // The filter box FilterEdit: the table shows the weapons whose name contains its text, in any
    // letter case (emptied at each activation).
    void applyFilter();
    bool currentRowShown() const;
    // The columns fit the titles and the weapons in the table's font.
    void fitColumns();
    // The weapons of a large catalog are many texts to measure for the column widths: once after
    // start-up, while the program waits for the player, the catalog is read aside and its texts
    // are measured ahead (ColumnFit::measureAhead), so that the first opening finds them
    // measured. A file too large for that is left to the opening.
    void measureCatalogAhead();
    static constexpr int kMeasureAheadAfterMs = 250;
    static constexpr std::uintmax_t kMeasureAheadBytes = 4 * 1024 * 1024;
    Catalogs& catalogs() const noexcept { return catalogs_; }

    Catalogs& catalogs_;
    WeaponPurchase core_;
    // The progress display that every table sort drives (Catalogs::sortProgress): Gauge1, shown
    // only by "Sort".
    std::unique_ptr<GaugeProgress> progress_;
    FindingsLine* findings_ = nullptr; // CatalogFindings and FindingsButton
    bool syncing_ = false;
    bool ownChange_ = false; // the table changes by this dialog's own command
};

} // namespace folio
