#pragma once
// Widgets shared by the catalog dialogs:
// - NameListModel, the name list ListBox1 of the advantage, gear and skill dialogs: a view over
//   the name column of a catalog table, every row in table order, so a list position is a table row.
//   refresh() is one model reset, whatever the size of the catalog.
// - the availability code list CheckListBox1 (17 checkable entries) and the red
//   "ITEM NOT AVAILABLE" warning of the gear and weapon dialogs;
// - GaugeProgress, the sort progress shown on the weapon dialog's progress bar Gauge1.
#include "core/base/TableRoutines.h"
#include "core/catalog/Availability.h"
#include "core/catalog/CatalogKinds.h"
#include "gui/base/ShownValues.h"

#include <QAbstractListModel>
#include <QListView>

#include <cstdint>
#include <functional>
#include <string>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace folio {

class Grid;

class NameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit NameListModel(const Grid& grid, QObject* parent = nullptr);

    // The table changed: views read it again.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const Grid* grid_;
};

// The name list ListBox1: a list view over a NameListModel, with one selection and rows of one
// height (so a catalog of any size lays out at once). In a dialog's form it is a promoted
// QListView; the dialog gives it its names.
class NameList : public QListView {
    Q_OBJECT
public:
    explicit NameList(QWidget* parent = nullptr);

    // Shows `model`; called once.
    void setNames(NameListModel* model);

    // Shows `position` as the selected name (-1: none) without reporting it as a click.
    void showSelected(int position);

signals:
    // The user selected a name, by the mouse or the keyboard. Only a selection counts: the view
    // making an entry current without selecting it (as it does when it gets the focus) is not a
    // click. A selection the user drops reports position -1.
    void nameSelected(int position);

private:
    bool showing_ = false;
};

// Shows the rows of a list or table view whose name (the catalog table's name column, which is
// also the only column of a name list) contains `text` in any letter case, and hides the others;
// an empty text shows every row.
template <class View>
void showMatchingRows(View* view, const QString& text)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool shown =
            text.isEmpty() ||
            model->index(row, kCatalogNameColumn).data().toString().contains(text, Qt::CaseInsensitive);
        if (view->isRowHidden(row) == shown)
            view->setRowHidden(row, !shown);
    }
}

// Fills the code list of a form with the 17 availability codes as checkable entries, all
// unticked, and makes it tall enough to show them all.
void fillCodeList(QListWidget* list);

// Shows the ticks of `check` in the code list without reporting them as clicks.
void showCodeTicks(QListWidget* list, const AvailabilityCheck& check);

// Runs `clicked(index, ticked)` whenever the user ticks or unticks an entry.
void onCodeClicked(QListWidget* list, std::function<void(int index, bool ticked)> clicked);

// A filter box's clear button, given when the box first shows: its icon comes from the desktop's
// icon theme, which is slow to look up at start-up.
void addClearButtonWhenShown(QLineEdit* filter);

// Down in a filter box moves into the list or table it filters: the focus goes there, and its
// current entry (the first one shown, when no shown entry is current) is selected, so the dialog
// shows it.
void leadDownInto(QLineEdit* filter, QAbstractItemView* view);

// The "ITEM NOT AVAILABLE" warning of a form (red, large type, hidden there) takes the size of its
// text.
void fitWarningLabel(QLabel* label);

// The progress of a sort on a progress bar. The sort's step count may exceed the bar's int range,
// so the bar shows the position as a share of the maximum.
class GaugeProgress : public SortProgress {
public:
    explicit GaugeProgress(QProgressBar* bar);

    void setMaximum(std::int64_t maximum);
    std::int64_t maximum() const noexcept { return maximum_; }
    std::int64_t position() const noexcept { return position_; }

    void reset() override;
    void advance(std::int64_t steps) override;

private:
    void show();

    QProgressBar* bar_;
    std::int64_t maximum_ = 100;
    std::int64_t position_ = 0;
};

} // namespace folio
