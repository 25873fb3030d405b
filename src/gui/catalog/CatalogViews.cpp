/*
 * Lets Qt widgets show catalog tables, availability codes and sort progress. The name model reads
 * the grid live and adds the first data row to a list position, so position 0 is the first record
 * and not a heading. Changes made by the program are kept apart from the user's: the name list
 * does it with a flag, the code list with a signal blocker, so showing a state doesn't come back
 * as a click. The two filter-box helpers install small event filters that the box owns.
 */
#include "gui/catalog/CatalogViews.h"

#include "core/base/Grid.h"
#include "core/catalog/CatalogKinds.h"
#include "gui/base/Cp1252.h"
#include "gui/base/GridModel.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace folio {

namespace {

// The bar's own range; the position is shown as a share of it.
constexpr int kGaugeSteps = 1000;

} // namespace

// ---- Name list ----

NameListModel::NameListModel(const Grid& grid, QObject* parent) : QAbstractListModel(parent), grid_(&grid)
{
}

// The reset makes attached views forget their selection and which rows were hidden, and it sends
// no selectionChanged. A caller that needs either must see to it itself, as
// NameListDialog::catalogChanged does.
void NameListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int NameListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent gets 0. A grid of 5 rows whose first data row
    // is 1 gives 4 names.
    return parent.isValid() ? 0 : grid_->rowCount() - grid_->firstDataRow();
}

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const int row = index.row() + grid_->firstDataRow();
    // The table may have shrunk before refresh() runs; a view still asking for an old position
    // then gets an empty value instead of a read past the grid.
    if (row >= grid_->rowCount())
        return {};
    return shownText(grid_->cell(kCatalogNameColumn, row));
}

Qt::ItemFlags NameListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

NameList::NameList(QWidget* parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setWordWrap(false);
}

void NameList::setNames(NameListModel* model)
{
    setModel(model);
    // Connected after setModel, because that call gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& now) {
                if (showing_)
                    return;
                // `now` holds just the newly selected entries, so it is also empty when a
                // selection is dropped; hasSelection tells whether nothing is left.
                if (!now.indexes().isEmpty())
                    emit nameSelected(now.indexes().front().row());
                else if (!selectionModel()->hasSelection())
                    emit nameSelected(-1); // the user dropped the selection (Ctrl+click)
            });
    // A click on the name already selected selects nothing new, but it is a click on that name:
    // the dialog shows the name's catalog row again (over what the user typed into its boxes).
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // A Ctrl+click that drops the selection ends in clicked too; the isSelected test keeps it
        // from reporting the name again after the -1. A click on a new name reports the same
        // position twice, here and through the selection.
        if (!showing_ && index.isValid() && selectionModel()->isSelected(index))
            emit nameSelected(index.row());
    });
}

void NameList::showSelected(int position)
{
    const QModelIndex index = position >= 0 ? model()->index(position, 0) : QModelIndex();
    // Nothing to do when the view already shows this. For -1 the early return also keeps the
    // current entry, which clear() would drop along with the selection.
    if (index.isValid() ? selectionModel()->isSelected(index) && currentIndex() == index
                        : !selectionModel()->hasSelection())
        return;
    // selectionChanged arrives during the calls below, so the flag covers it. Blocking the
    // selection model's signals instead would also keep the view from repainting.
    showing_ = true;
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
    showing_ = false;
}

// ---- Code list ----

void fillCodeList(QListWidget* list)
{
    // The row of an entry is the index of its code, which showCodeTicks and onCodeClicked rely on.
    // Setting a check state emits itemChanged, so fill the list before connecting onCodeClicked.
    for (std::string_view code : kAvailabilityCodes) {
        auto* item = new QListWidgetItem(fromCp1252(code), list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Every code shows at once: the window makes the list tall enough (it has no scroll bars).
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void showCodeTicks(QListWidget* list, const AvailabilityCheck& check)
{
    // Only the list's own signals are blocked, itemChanged among them; its model still tells the
    // view to repaint.
    QSignalBlocker block(list);
    for (int i = 0; i < list->count() && i < static_cast<int>(check.ticked.size()); ++i) {
        const Qt::CheckState state = check.ticked[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked;
        if (list->item(i)->checkState() != state)
            list->item(i)->setCheckState(state);
    }
}

void onCodeClicked(QListWidget* list, std::function<void(int, bool)> clicked)
{
    auto handler = std::make_shared<std::function<void(int, bool)>>(std::move(clicked));
    // itemChanged follows a change made by code as well as by the user, so code that alters
    // entries must block the list's signals as showCodeTicks does.
    QObject::connect(list, &QListWidget::itemChanged, list, [list, handler](QListWidgetItem* item) {
        (*handler)(list->row(item), item->checkState() == Qt::Checked);
    });
}

void addClearButtonWhenShown(QLineEdit* filter)
{
    struct FirstShow : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                static_cast<QLineEdit*>(watched)->setClearButtonEnabled(true);
                // Deleted later, not at once, because the object is still running its own
                // eventFilter.
                deleteLater();
            }
            return false;
        }
    };
    filter->installEventFilter(new FirstShow(filter));
}

void leadDownInto(QLineEdit* filter, QAbstractItemView* view)
{
    struct DownKey : QObject {
        DownKey(QLineEdit* filter, QAbstractItemView* view) : QObject(filter), view_(view) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Down ||
                static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
                return false;
            view_->setFocus(Qt::TabFocusReason);
            // The view made an entry current as it took the focus, without selecting it.
            QModelIndex target = view_->currentIndex();
            const QAbstractItemModel* model = view_->model();
            // Stops as soon as the target is a shown row. With rows 0 and 1 hidden and row 0
            // current, it passes both and takes row 2. If every row is hidden, the focus still
            // moves but nothing is selected.
            for (int row = 0; (!target.isValid() || hidden(target.row())) && row < model->rowCount(); ++row)
                if (!hidden(row))
                    target = model->index(row, 0);
            if (target.isValid() && !hidden(target.row()) && !view_->selectionModel()->isSelected(target))
                view_->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                                     QItemSelectionModel::Rows);
            return true;
        }
        bool hidden(int row) const
        {
            // QAbstractItemView has no isRowHidden of its own, so list and table are asked
            // separately; another kind of view counts as hiding nothing.
            if (const auto* list = qobject_cast<const QListView*>(view_))
                return list->isRowHidden(row);
            if (const auto* table = qobject_cast<const QTableView*>(view_))
                return table->isRowHidden(row);
            return false;
        }
        QAbstractItemView* view_;
    };
    filter->installEventFilter(new DownKey(filter, view));
}

void fitWarningLabel(QLabel* label)
{
    label->resize(label->sizeHint());
}

// ---- Progress ----

GaugeProgress::GaugeProgress(QProgressBar* bar) : bar_(bar)
{
    bar_->setRange(0, kGaugeSteps);
    bar_->setValue(0);
}

void GaugeProgress::setMaximum(std::int64_t maximum)
{
    maximum_ = std::max<std::int64_t>(maximum, 0);
    show();
}

void GaugeProgress::reset()
{
    position_ = 0;
    show();
}

void GaugeProgress::advance(std::int64_t steps)
{
    // The position may run past the maximum here; show() limits what the bar gets.
    position_ += steps;
    show();
}

void GaugeProgress::show()
{
    const std::int64_t pos = std::clamp<std::int64_t>(position_, 0, maximum_);
    // pos * kGaugeSteps may not fit in 64 bits for a huge maximum; divide first then.
    const std::int64_t share = maximum_ == 0                          ? 0
                               : maximum_ > (INT64_MAX / kGaugeSteps) ? pos / (maximum_ / kGaugeSteps)
                                                                      : pos * kGaugeSteps / maximum_;
    bar_->setValue(static_cast<int>(std::clamp<std::int64_t>(share, 0, kGaugeSteps)));
}

} // namespace folio
