/*
 * Presents the shared weapon catalog table and turns clicks into calls on the WeaponPurchase core.
 * A user action runs inside guarded and changes the core, and showState then copies the core's
 * state to the controls. Reads and sorts of the table come back through the catalog observer to
 * catalogChanged, which redraws rows, controls and column widths. Two flags keep these paths
 * apart: syncing_ silences selection signals while the table is redrawn, and ownChange_ marks
 * reads and sorts started here, after which catalogChanged does not select the cell anew.
 */
#include "gui/catalog/WeaponDialog.h"

#include "core/base/Errors.h"
#include "core/catalog/CatalogKinds.h"
#include "core/catalog/CatalogReader.h"
#include "gui/base/ColumnFit.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/GridModel.h"
#include "gui/base/UndoShortcuts.h"
#include "gui/base/WindowRoles.h"
#include "gui/catalog/CatalogViews.h"
#include "gui/catalog/FindingsLine.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace folio {

WeaponDialog::WeaponDialog(Sheet& s, Catalogs& c, const WindowRoles& roles)
    : FormBase(s, roles), catalogs_(c), core_(s, c)
{
    catalogModel = new GridModel(core_.table(), this);
    setupUi(this);
    addUndoShortcuts(*this);
    attachTable(StringGrid1, catalogModel);
    // A larger window grows the table; the code list stays at its right, the controls below it
    // stay below, the progress gauge in the lower right corner.
    follow(StringGrid1, {0, 0, 6, 6});
    for (QWidget* control : std::initializer_list<QWidget*>{Label3, CheckListBox1})
        follow(control, {6, 0, 6, 0});
    for (QWidget* control : std::initializer_list<QWidget*>{Memo1, Label2, Edit1, CheckBox1, Label1,
                                                            AvailabilityNote, Button1, Button3, Button2})
        follow(control, {0, 6, 0, 6});
    follow(Gauge1, {6, 6, 6, 6});
    follow(CatalogFindings, {0, 6, 6, 6});
    follow(FindingsButton, {6, 6, 6, 6});
    follow(EditCatalogButton, {6, 6, 6, 6});
    connect(EditCatalogButton, &QPushButton::clicked, this,
            [&roles] { roles.editCatalog(WeaponPurchase::kind); });
    findings_ = new FindingsLine(CatalogFindings, FindingsButton, roles);
    fillCodeList(CheckListBox1);
    CheckBox1->setChecked(core_.availability.verify);
    fitWarningLabel(Label1);
    addClearButtonWhenShown(FilterEdit);
    leadDownInto(FilterEdit, StringGrid1);
    progress_ = std::make_unique<GaugeProgress>(Gauge1);
    catalogs().sortProgress = progress_.get();
    catalogs().addObserver([this](CatalogKind read) {
        if (read == WeaponPurchase::kind)
            catalogChanged();
    });

    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // showTable moves the current cell itself; without the syncing_ test that move
                // would be taken for a user's click and select the cell in the core again.
                if (!syncing_ && current.isValid())
                    StringGrid1Click(current.column(), catalogModel->gridRow(current));
            });
    // A click on the cell that is already current changes nothing in the selection, yet it is a
    // click all the same: after a sort that cell may stand on another weapon, whose description,
    // cost and availability the click must show.
    connect(StringGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!syncing_ && index.isValid())
            StringGrid1Click(index.column(), catalogModel->gridRow(index));
    });
    onCodeClicked(CheckListBox1, [this](int index, bool ticked) { CheckListBox1Click(index, ticked); });
    connect(CheckBox1, &QCheckBox::toggled, this, &WeaponDialog::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &WeaponDialog::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &WeaponDialog::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &WeaponDialog::Button2Click);
    connect(FilterEdit, &QLineEdit::textChanged, this,
            [this] { guarded(sheet(), [this] { applyFilter(); }); });
    QTimer::singleShot(kMeasureAheadAfterMs, this, &WeaponDialog::measureCatalogAhead);
}

void WeaponDialog::measureCatalogAhead()
{
    const CatalogDescriptor& catalog = catalogDescriptor(WeaponPurchase::kind);
    const std::string path = locateCatalogFile(catalog.fileName).path;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // With an error code file_size does not throw, so a missing file simply ends the work here.
    // The limit is 4 * 1024 * 1024 = 4194304 bytes, and a file of exactly that size is still
    // measured.
    if (path.empty() || error || size > kMeasureAheadBytes)
        return;
    // The rows go into a local grid rather than the shared table, and are dropped once their texts
    // are measured.
    Grid ahead(catalog.columns, 1, false, kCatalogNameColumn);
    try {
        loadCatalog(ahead, WeaponPurchase::kind);
    } catch (const FileError&) {
        return; // the opening reads it again and reports it
    }
    ColumnFit::measureAhead(StringGrid1, {catalog.widths.begin(), catalog.widths.end()}, ahead);
}

bool WeaponDialog::currentRowShown() const
{
    const QModelIndex current = StringGrid1->currentIndex();
    return current.isValid() && !StringGrid1->isRowHidden(current.row());
}

// When the current row gets hidden, setCurrentIndex fires currentChanged, which selects the new
// row in the core through StringGrid1Click. If rows 0 and 1 are hidden and row 2 is not, row 2
// becomes current. If no row is left, the loop changes nothing, and the closing showState empties
// the description and cost and disables Add.
void WeaponDialog::applyFilter()
{
    showMatchingRows(StringGrid1, FilterEdit->text());
    if (!currentRowShown()) {
        // The current row moves to the first weapon still shown, the one "Add" buys now.
        for (int row = 0; row < catalogModel->rowCount(); ++row) {
            if (!StringGrid1->isRowHidden(row)) {
                // Without a current index column() is -1, which max turns into column 0; otherwise
                // the column is kept.
                const int col = std::max(StringGrid1->currentIndex().column(), 0);
                StringGrid1->setCurrentIndex(catalogModel->index(row, col));
                break;
            }
        }
    }
    showState();
}

WeaponDialog::~WeaponDialog()
{
    // Catalogs holds only a plain pointer, and progress_ is destroyed after this body: a later
    // sort must not reach the deleted object.
    catalogs().sortProgress = nullptr;
}

void WeaponDialog::showTable()
{
    syncing_ = true;
    catalogModel->refresh();
    showMatchingRows(StringGrid1, FilterEdit->text());
    const Grid& grid = core_.table();
    const QModelIndex current = catalogModel->indexOf(grid.currentCol(), grid.currentRow());
    if (current.isValid()) {
        // The cell of an empty catalog is current without being highlighted.
        StringGrid1->selectionModel()->setCurrentIndex(
            current, grid.isEmpty() ? QItemSelectionModel::Clear : QItemSelectionModel::ClearAndSelect);
    }
    syncing_ = false;
}

void WeaponDialog::fitColumns()
{
    const auto widths = catalogDescriptor(WeaponPurchase::kind).widths;
    ColumnFit::fit(StringGrid1, {widths.begin(), widths.end()});
}

void WeaponDialog::showState()
{
    // While the filter hides every weapon, there is nothing to describe or buy.
    const bool shown = currentRowShown();
    showText(Memo1, shown ? core_.description : std::string());
    showText(Edit1, shown ? core_.cost : std::string());
    Button1->setEnabled(shown);
    showCodeTicks(CheckListBox1, core_.availability);
    {
        // Blocked, because setChecked would emit toggled and CheckBox1Click would call the core
        // again from inside a refresh.
        QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(core_.availability.verify);
    }
    CheckListBox1->setEnabled(core_.codeListEnabled());
    Label1->setVisible(core_.availability.warning);
    AvailabilityNote->setText(shown ? fromCp1252(availabilityNote(core_.code, core_.availability))
                                    : QString());
}

void WeaponDialog::activate()
{
    guarded(sheet(), [this] {
        {
            // Clearing must not run applyFilter on the table before it is read; showTable applies
            // the emptied filter afterwards.
            QSignalBlocker block(FilterEdit);
            FilterEdit->clear();
        }
        // A catalog that cannot be read leaves the titles and one empty row, and the table shows
        // them (see catalogChanged).
        const QScopedValueRollback own(ownChange_, true);
        // ownChange_ is true until the end of the block and is put back also when activate throws,
        // so catalogChanged leaves the choice of the cell to the core.
        core_.activate();
        findings_->check(WeaponPurchase::kind);
    });
}

void WeaponDialog::catalogChanged()
{
    if (!ownChange_) {
        const Grid& grid = core_.table();
        // max moves a current row above the data down to the first data row: with data starting at
        // row 1, a current row 0 becomes 1 and a current row 5 stays 5.
        core_.selectCell(grid.currentCol(), std::max(grid.currentRow(), grid.firstDataRow()));
    }
    // The table comes first: showState asks currentRowShown, which depends on the hidden rows and
    // the current cell that showTable has just set.
    showTable();
    showState();
    fitColumns();
}

void WeaponDialog::StringGrid1Click(int col, int row)
{
    guarded(sheet(), [this, col, row] {
        core_.selectCell(col, row);
        showState();
    });
}

void WeaponDialog::CheckBox1Click(bool verify)
{
    guarded(sheet(), [this, verify] {
        core_.setVerifyAvailability(verify);
        showState();
    });
}

void WeaponDialog::CheckListBox1Click(int index, bool ticked)
{
    guarded(sheet(), [this, index, ticked] {
        core_.setCodeTicked(index, ticked);
        showState();
    });
}

void WeaponDialog::Button1Click()
{
    guarded(sheet(), [this] {
        // The core's selection may still be a weapon that the filter hides, so the slot checks by
        // itself and does not rely on the button being disabled.
        if (!currentRowShown())
            return;
        core_.addSelected();
        showState();
    });
}

void WeaponDialog::Button3Click()
{
    guarded(sheet(), [this] {
        Gauge1->show();
        const auto hideGauge = qScopeGuard([this] { Gauge1->hide(); });
        progress_->setMaximum(core_.sortProgressMaximum());
        const QScopedValueRollback own(ownChange_, true);
        // Under ownChange_ catalogChanged redraws the sorted table without calling selectCell for
        // the weapon that now stands in the current cell.
        core_.sortByCurrentColumn();
    });
}

void WeaponDialog::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
