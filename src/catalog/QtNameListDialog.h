#pragma once
// The three name-list dialogs, TForm2 "Select Advantage To Add", TForm4 "Purchase Gear" and
// TForm6 "Learn Skills", have one shape: the name list ListBox1 down the left edge, a view over
// the dialog's catalog table; the description Memo1 and the cost field Edit1 beside it; "Add"
// (Button1) and "Close" (Button2) at the bottom. Each window shows the state of its core and hands
// the user's input to it.
//
// QtNameListDialog holds these controls and the handlers that run alike in all three;
// QtNameListDialogOf<Core> ties them to the dialog's core (AdvantagePurchase, GearPurchase,
// SkillLearning). A dialog makes its controls in its own constructor, in the order the keyboard
// focus visits them, with the make* steps for the shared ones.
#include "app/FormBase.h"
#include "sheet/InfoText.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace folio {

class Grid;
class QtNameList;
class QtNameListModel;
class SortProgress;

class QtNameListDialog : public FormBase {
    Q_OBJECT
public:
    QtNameList* ListBox1 = nullptr;    // the names, a view over the catalog table's column 0
    QPlainTextEdit* Memo1 = nullptr;   // description
    QLineEdit* Edit1 = nullptr;        // cost
    QPushButton* Button1 = nullptr;    // "Add"
    QPushButton* Button2 = nullptr;    // "Close"

    // Clears the catalog table, reads the dialog's catalog file and shows the new list with
    // nothing selected. A catalog that cannot be read leaves the table cleared, and the list
    // shows that too.
    void FormActivate() override;

    // The catalog table was read again by another command: the list shows it, with nothing
    // selected.
    void catalogChanged();

public slots:
    void ListBox1Click(int position);
    virtual void Button1Click() = 0; // "Add"
    void Button2Click();             // "Close": hides the dialog

protected:
    QtNameListDialog(Windows& windows, const char* objectName, const QString& caption, QSize size);

    // ListBox1 over `table`, down the left edge of the dialog.
    void makeNameList(const Grid& table);
    // Memo1 at `place`.
    void makeMemo(QRect place, bool readOnly);
    // Edit1 at `place`, showing `cost` (Windows-1252).
    void makeCostField(QRect place, const std::string& cost, bool readOnly);
    // Button1 "Add" and Button2 "Close" with their top-left corners at `add` and `close`.
    void makeButtons(QPoint add, QPoint close);

    // Shows the state of the core in the controls.
    virtual void showState() = 0;
    // The shared part of it: description, cost and the selected name (-1: none).
    void showNameState(const std::string& description, const std::string& cost, int selected);
    // Shows a message "Add" reported (if any) in the message window.
    void showInfo(const InfoText& info);

private:
    // The core's own steps of the shared handlers.
    virtual void activateCore(SortProgress* progress) = 0;
    virtual void clickCore(int position) = 0;
    virtual void dropSelection() = 0;

    QtNameListModel* names_ = nullptr;
};

template <class Core>
class QtNameListDialogOf : public QtNameListDialog {
public:
    Core& core() noexcept { return core_; }

protected:
    QtNameListDialogOf(Windows& windows, const char* objectName, const QString& caption, QSize size)
        : QtNameListDialog(windows, objectName, caption, size), core_(sheet())
    {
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
    void activateCore(SortProgress* progress) final { core_.FormActivate(progress); }
    void clickCore(int position) final { core_.ListBox1Click(position); }
    void dropSelection() final { core_.selected = -1; }
};

} // namespace folio
