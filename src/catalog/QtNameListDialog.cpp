/*
 * Runs the handlers and fills the controls that the name-list dialogs share. Opening a dialog and
 * clicking a name go through guarded() to the core by the virtual steps activateCore and
 * clickCore, and showState then brings the controls up to date from it. The list draws its names
 * through names_, which is refreshed whenever the catalog table has been read again.
 */
#include "catalog/QtNameListDialog.h"

#include "app/ErrorReport.h"
#include "app/Unit3.h"
#include "app/Windows.h"
#include "catalog/QtCatalogViews.h"
#include "catalog/Unit5.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace folio {

QtNameListDialog::QtNameListDialog(Windows& windows) : FormBase(windows)
{
}

void QtNameListDialog::makeNames(const Grid& table)
{
    names_ = new QtNameListModel(table, this);
}

void QtNameListDialog::useNameControls(QtNameList* names, QPlainTextEdit* description, QLineEdit* cost,
                                       const std::string& costText, QPushButton* add, QPushButton* close)
{
    nameList_ = names;
    description_ = description;
    cost_ = cost;
    nameList_->setNames(names_);
    showText(cost_, costText);
    connect(nameList_, &QtNameList::nameSelected, this, &QtNameListDialog::ListBox1Click);
    connect(add, &QPushButton::clicked, this, &QtNameListDialog::Button1Click);
    connect(close, &QPushButton::clicked, this, &QtNameListDialog::Button2Click);
}

void QtNameListDialog::FormActivate()
{
    guarded(sheet(), [this] {
        try {
            activateCore(windows().form5->sortProgress());
        } catch (...) {
            // The list is refreshed on this path too, or it would go on showing the names from
            // before the failed read; the exception then goes on to guarded().
            names_->refresh();
            showState();
            throw;
        }
        names_->refresh();
        showState();
    });
}

void QtNameListDialog::catalogChanged()
{
    // Dropped first, as showState passes the selected position on to the list, where an old
    // position could now mean another name.
    dropSelection();
    names_->refresh();
    showState();
}

void QtNameListDialog::ListBox1Click(int position)
{
    guarded(sheet(), [this, position] {
        clickCore(position);
        showState();
    });
}

void QtNameListDialog::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

void QtNameListDialog::showNameState(const std::string& description, const std::string& cost, int selected)
{
    showText(description_, description);
    showText(cost_, cost);
    nameList_->showSelected(selected);
}

void QtNameListDialog::showInfo(const InfoText& info)
{
    if (info)
        windows().form3->showMessage(*info, true);
}

} // namespace folio
