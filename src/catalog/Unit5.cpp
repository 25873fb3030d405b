/*
 * Shows the weapon catalog as a table and passes the user's input to the core, whose grid,
 * description, cost and availability are the state the controls are drawn from. The handlers run
 * inside guarded(), call the core and then redraw what may have changed: showTable for the rows
 * and the current cell, showState for the controls beside the table. syncing_ keeps the moves that
 * showTable makes itself from being taken for clicks. The progress gauge is also lent to the
 * name-list dialogs through sortProgress().
 */
#include "catalog/Unit5.h"

#include "app/ErrorReport.h"
#include "app/Windows.h"
#include "catalog/CatalogReader.h"
#include "catalog/QtCatalogViews.h"
#include "sheet/QtGridModel.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

namespace folio {

TForm5::TForm5(Windows& windows)
    : FormBase(windows, "Form5", QStringLiteral("Purchase Weapons")), core_(windows.sheet)
{
    setFixedSize(680, 420);

    // The model is a view over the core's own grid, so core_ has to be built first, as the
    // initializer list does. After the core changes the grid, refresh() must be called for the
    // table to show it.
    catalogModel = new QtGridModel(core_.table(), this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(catalogModel);
    StringGrid1->setGeometry(8, 8, 560, 250);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    StringGrid1->setWordWrap(false);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(64);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->horizontalHeader()->setSectionsClickable(false);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Label3 = new QLabel(QStringLiteral("Availability"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(578, 8, 88, 16);
    CheckListBox1 = makeCodeList(this);
    CheckListBox1->move(578, 26);
    CheckListBox1->setFixedWidth(88);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(8, 266, 300, 146);

    Label2 = new QLabel(QStringLiteral("Cost"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(318, 269, 40, 16);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setGeometry(362, 266, 80, 22);

    CheckBox1 = new QCheckBox(QStringLiteral("Verify Accessibility"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(318, 298, 200, 20);
    // Set while toggled is still unconnected, so the starting value does not reach CheckBox1Click.
    CheckBox1->setChecked(core_.availability.verify);

    Label1 = makeWarningLabel(this, "Label1");
    Label1->move(318, 330);

    Button1 = new QPushButton(QStringLiteral("Add"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(318, 386, 76, 26);
    Button3 = new QPushButton(QStringLiteral("Sort"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(402, 386, 76, 26);
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(486, 386, 76, 26);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setOrientation(Qt::Vertical);
    Gauge1->setTextVisible(false);
    Gauge1->setGeometry(646, 290, 20, 122);
    Gauge1->hide();
    // progress_ works on Gauge1 and so is made after it. On destruction it goes first: members are
    // destroyed before the base class deletes the child widgets.
    progress_ = std::make_unique<GaugeProgress>(Gauge1);

    // setModel gives the view a new selection model, so this connection has to come after it, and
    // another setModel later would lose it. Arrow keys reach the core only this way. A mouse click
    // on a new cell arrives twice, here and through clicked below, with the same column and row.
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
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
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm5::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
}

TForm5::~TForm5() = default;

SortProgress* TForm5::sortProgress() const
{
    // The window keeps ownership; a caller such as QtNameListDialog::FormActivate only borrows the
    // pointer.
    return progress_.get();
}

void TForm5::showTable()
{
    // Both the refresh and setCurrentIndex can emit currentChanged at once. Without the flag that
    // would run StringGrid1Click, and with it a click in the core that the user never made.
    syncing_ = true;
    catalogModel->refresh();
    const Grid& grid = core_.table();
    // The grid's column and row are turned into the view's index here, the way back from gridRow
    // in the click handlers. The view follows the core's current cell, never the other way round
    // in this method.
    const QModelIndex current = catalogModel->indexOf(grid.currentCol(), grid.currentRow());
    if (current.isValid()) {
        // The cell of an empty catalog is current without being highlighted.
        StringGrid1->selectionModel()->setCurrentIndex(
            current, grid.isEmpty() ? QItemSelectionModel::Clear : QItemSelectionModel::ClearAndSelect);
    }
    syncing_ = false;
}

void TForm5::showState()
{
    showText(Memo1, core_.description);
    showText(Edit1, core_.cost);
    showCodeTicks(CheckListBox1, core_.availability);
    {
        // setChecked emits toggled when the value changes, which would call CheckBox1Click and,
        // from there, showState again. The inner braces end the block as soon as the box is set.
        QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(core_.availability.verify);
    }
    CheckListBox1->setEnabled(core_.codeListEnabled());
    Label1->setVisible(core_.availability.warning);
}

void TForm5::FormActivate()
{
    guarded(sheet(), [this] {
        // The widths are set before the file is read, so they hold also when it cannot be.
        for (int c = 0; c < static_cast<int>(kWeaponCatalogWidths.size()); ++c)
            StringGrid1->setColumnWidth(c, kWeaponCatalogWidths[static_cast<std::size_t>(c)]);
        try {
            core_.FormActivate(progress_.get());
        } catch (...) {
            // A catalog that cannot be read leaves the titles and one empty row.
            showTable();
            // The controls are redrawn before the exception goes on, so they match the core when
            // guarded() gets it.
            showState();
            throw;
        }
        showTable();
        showState();
    });
}

void TForm5::catalogChanged()
{
    guarded(sheet(), [this] {
        const Grid& grid = core_.table();
        // Clicking the current cell again makes the core take description, cost and availability
        // from the table as it is now. A current row above the data is moved down to the first
        // data row: if that is row 1, a current row of 0 becomes 1, while 3 stays 3.
        core_.StringGrid1Click(grid.currentCol(), std::max(grid.currentRow(), grid.firstDataRow()));
        showTable();
        showState();
    });
}

void TForm5::StringGrid1Click(int col, int row)
{
    guarded(sheet(), [this, col, row] {
        core_.StringGrid1Click(col, row);
        // The view already stands on the clicked cell, so the table itself needs no update.
        showState();
    });
}

void TForm5::CheckBox1Click(bool verify)
{
    guarded(sheet(), [this, verify] {
        core_.CheckBox1Click(verify);
        showState();
    });
}

void TForm5::CheckListBox1Click(int index, bool ticked)
{
    guarded(sheet(), [this, index, ticked] {
        core_.CheckListBox1Click(index, ticked);
        showState();
    });
}

void TForm5::Button1Click()
{
    guarded(sheet(), [this] {
        core_.Button1Click();
        showState();
    });
}

void TForm5::Button3Click()
{
    guarded(sheet(), [this] {
        Gauge1->show();
        // The maximum comes from the core before the sort starts, so that the steps it reports are
        // measured against the right total.
        progress_->setMaximum(core_.sortProgressMaximum());
        try {
            core_.Button3Click(progress_.get());
        } catch (...) {
            // The gauge must be hidden on this path as well, or it would stay on screen after a
            // failed sort. The table is shown again because the sort may have moved rows before it
            // threw.
            Gauge1->hide();
            showTable();
            throw;
        }
        Gauge1->hide();
        // Only the table is redrawn. Description, cost and availability keep their earlier
        // contents until a handler that calls showState runs, such as the next click on a cell.
        showTable();
    });
}

void TForm5::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
