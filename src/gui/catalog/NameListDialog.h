#pragma once
// The three name-list dialogs, AdvantageDialog "Select Advantage To Add", GearDialog "Purchase Gear" and
// SkillDialog "Learn Skills", have one shape: the name list ListBox1 down the left edge, a view over
// the dialog's catalog table; the description Memo1 and the cost field Edit1 beside it; "Add"
// (Button1) and "Close" (Button2) at the bottom. Each window shows the state of its core and hands
// the user's input to it.
//
// NameListDialog runs the handlers that run alike in all three; NameListDialogOf<Core> ties
// them to the dialog's core (AdvantagePurchase, GearPurchase, SkillLearning). Each dialog's form
// (AdvantageDialog.ui, GearDialog.ui, SkillDialog.ui) holds all its controls; the dialog sets it up and hands
// the shared ones over with useNameControls.
#include "core/base/InfoText.h"
#include "core/catalog/Catalogs.h"
#include "gui/base/FormBase.h"

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace folio {

class FindingsLine;
class NameList;
class NameListModel;

class NameListDialog : public FormBase {
    Q_OBJECT
public:
    // Clears the catalog table, reads the dialog's catalog file and shows the new list with
    // nothing selected. A catalog that cannot be read leaves the table cleared, and the list
    // shows that too.
    void activate() override;

public slots:
    void ListBox1Click(int position);
    virtual void Button1Click() = 0; // "Add"
    void Button2Click();             // "Close": hides the dialog

protected:
    NameListDialog(Sheet& sheet, Catalogs& catalogs, const WindowRoles& roles);

    Catalogs& catalogs() const noexcept { return catalogs_; }

    // The list's model over the catalog table of `kind`, made before the form is set up. Every
    // read of that catalog, by this dialog or another command, shows in the dialog.
    void makeNames(CatalogKind kind);

    // The shared controls of the dialog's form: the name list ListBox1 (it shows the catalog
    // table), the filter box over it (the list shows the names containing its text, in any
    // letter case; emptied at each activation), the description Memo1, the cost field Edit1
    // (showing `cost`, Windows-1252), "Add" (Button1) and "Close" (Button2), and along the bottom
    // the findings line CatalogFindings with its button FindingsButton (see FindingsLine) and
    // EditCatalogButton "Edit Catalog...", which opens the catalog editor on the dialog's catalog.
    void useNameControls(NameList* names, QLineEdit* filter, QPlainTextEdit* description, QLineEdit* cost,
                         const std::string& costText, QPushButton* add, QPushButton* close, QLabel* findings,
                         QPushButton* findingsButton, QPushButton* editCatalog);

    // Shows the state of the core in the controls.
    virtual void showState() = 0;
    // The shared part of it: description, cost and the selected name (-1: none).
    void showNameState(const std::string& description, const std::string& cost, int selected);
    // Shows a message "Add" reported (if any) in the message window.
    void showInfo(const InfoText& info);

private:
    // The catalog was read: the list shows it, with nothing selected.
    void catalogChanged();

    // The core's own steps of the shared handlers.
    virtual void activateCore() = 0;
    virtual void clickCore(int position) = 0;
    virtual void dropSelection() = 0;
    virtual int selectedPosition() const = 0;

    Catalogs& catalogs_;
    CatalogKind kind_ = CatalogKind::Advantages; // of the catalog shown
    NameListModel* names_ = nullptr;
    FindingsLine* findings_ = nullptr;
    // Shows the names the filter box lets through; a selected name it hides is dropped.
    void applyFilter();

    NameList* nameList_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QLineEdit* cost_ = nullptr;
};

template <class Core>
class NameListDialogOf : public NameListDialog {
public:
    Core& core() noexcept { return core_; }

protected:
    NameListDialogOf(Sheet& sheet, Catalogs& catalogs, const WindowRoles& roles)
        : NameListDialog(sheet, catalogs, roles), core_(sheet, catalogs)
    {
        makeNames(Core::kind);
    }

    // Description, cost and selection, then the dialog's other controls (showControls).
    void showState() final
    {
        showNameState(core_.description, core_.cost, core_.selected);
        showControls();
    }
    virtual void showControls() = 0;

    Core core_;

private:
    void activateCore() final { core_.activate(); }
    void clickCore(int position) final { core_.select(position); }
    // With a selection go the description, cost and code it showed.
    void dropSelection() final
    {
        if (core_.selected >= 0)
            core_.select(-1);
    }
    int selectedPosition() const final { return core_.selected; }
};

} // namespace folio
