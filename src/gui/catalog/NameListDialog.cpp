/*
 * Runs the steps the name-list dialogs share and leaves the core's part to virtual methods. Input
 * such as a click or a filter text goes to the core first, then showState writes the core's state
 * back into the controls. The list itself is renewed by the observer set in makeNames, whichever
 * command read the catalog. makeNames must run before useNameControls, which hands its model to
 * the list.
 */
#include "gui/catalog/NameListDialog.h"

#include "gui/base/ErrorReport.h"
#include "gui/base/InfoBox.h"
#include "gui/base/UndoShortcuts.h"
#include "gui/base/WindowRoles.h"
#include "gui/catalog/CatalogViews.h"
#include "gui/catalog/FindingsLine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace folio {

NameListDialog::NameListDialog(Sheet& s, Catalogs& c, const WindowRoles& roles)
    : FormBase(s, roles), catalogs_(c)
{
    addUndoShortcuts(*this);
}

void NameListDialog::makeNames(CatalogKind kind)
{
    kind_ = kind;
    names_ = new NameListModel(catalogTable(catalogs(), kind), this);
    // The observer holds a plain pointer to this dialog, so the dialog must exist for as long as a
    // read can notify it.
    catalogs().addObserver([this, kind](CatalogKind read) {
        if (read == kind)
            catalogChanged();
    });
}

void NameListDialog::useNameControls(NameList* names, QLineEdit* filter, QPlainTextEdit* description,
                                     QLineEdit* cost, const std::string& costText, QPushButton* add,
                                     QPushButton* close, QLabel* findings, QPushButton* findingsButton,
                                     QPushButton* editCatalog)
{
    findings_ = new FindingsLine(findings, findingsButton, roles());
    connect(editCatalog, &QPushButton::clicked, this, [this] { roles().editCatalog(kind_); });
    nameList_ = names;
    filter_ = filter;
    addClearButtonWhenShown(filter);
    leadDownInto(filter, names);
    description_ = description;
    cost_ = cost;
    nameList_->setNames(names_);
    // A larger window gives the list the left half of its growth and all of it in height; the
    // other controls keep their size beside the list, the buttons stay in the lower right corner,
    // the findings line along the bottom.
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The loop finds the controls that exist now, so the form must be set up before. A
        // dialog's extra controls fall into the last case.
        if (control == names)
            follow(control, {0, 0, 3, 6});
        else if (control == filter)
            follow(control, {0, 0, 3, 0});
        else if (control == add || control == close || control == findingsButton || control == editCatalog)
            follow(control, {6, 6, 6, 6});
        else if (control == findings)
            follow(control, {0, 6, 6, 6});
        else
            follow(control, {3, 0, 3, 0});
    }
    showText(cost_, costText);
    connect(nameList_, &NameList::nameSelected, this, &NameListDialog::ListBox1Click);
    connect(add, &QPushButton::clicked, this, &NameListDialog::Button1Click);
    connect(close, &QPushButton::clicked, this, &NameListDialog::Button2Click);
    connect(filter_, &QLineEdit::textChanged, this, [this] { guarded(sheet(), [this] { applyFilter(); }); });
}

void NameListDialog::applyFilter()
{
    showMatchingRows(nameList_, filter_->text());
    const int selected = selectedPosition();
    // Hiding a row doesn't unselect it, so the core is told to drop the name before showState
    // runs.
    if (selected >= 0 && nameList_->isRowHidden(selected))
        clickCore(-1);
    showState();
}

void NameListDialog::activate()
{
    guarded(sheet(), [this] {
        {
            // Without the blocker, clearing the box would run applyFilter on the table that is
            // about to be read again.
            QSignalBlocker block(filter_);
            filter_->clear();
        }
        activateCore();
        findings_->check(kind_);
    });
}

void NameListDialog::catalogChanged()
{
    // The selected position belongs to the old table, so the core lets go of it first. The reset
    // in refresh() shows hidden rows again, hence the second pass of the filter.
    dropSelection();
    names_->refresh();
    showMatchingRows(nameList_, filter_->text());
    showState();
}

void NameListDialog::ListBox1Click(int position)
{
    guarded(sheet(), [this, position] {
        clickCore(position);
        showState();
    });
}

void NameListDialog::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

void NameListDialog::showNameState(const std::string& description, const std::string& cost, int selected)
{
    showText(description_, description);
    showText(cost_, cost);
    // showSelected doesn't report a click, so showing the core's state doesn't select in the core
    // again.
    nameList_->showSelected(selected);
}

void NameListDialog::showInfo(const InfoText& info)
{
    if (info)
        roles().info().showMessage(*info, true);
}

} // namespace folio
