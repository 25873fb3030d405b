#pragma once
// TForm6, caption "Learn Skills": the skill learning dialog. The window shows the state of its
// core (SkillLearning) and hands the user's input to it; the name list is a view over the skill
// catalog table. The roll-modifier computation of the program is Sheet::CalcRollmodifiers.
#include "app/FormBase.h"
#include "catalog/PurchaseDialogs.h"
#include "sheet/IntField.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace folio {

class QtIntField;
class QtNameList;
class QtNameListModel;

class TForm6 : public FormBase {
    Q_OBJECT
public:
    explicit TForm6(Windows& windows);

    QtNameList* ListBox1;      // the skill names, a view over StringGrid1's column 0
    QPlainTextEdit* Memo1;     // description (editable; goes into Desc)
    QLabel* Label1;            // "Level"
    QtIntField* SpinEdit1;     // level, no bounds; locked at 1 in evolution mode
    QLabel* Label2;            // "Cost"
    QLineEdit* Edit1;          // cost in skill points (editable; goes into Cost)
    QLabel* Label3;            // "Feild"
    QLineEdit* Edit2;          // the class (editable; goes into Class)
    QCheckBox* CheckBox1;      // "This skill was awarded at this level, so it is free"
    QPushButton* Button1;      // "Add"
    QPushButton* Button2;      // "Close"

    SkillLearning& core() noexcept { return core_; }

    // Clears the catalog table, reads "Skills.Dat" and shows the new list with nothing selected;
    // in evolution mode the level is set to 1 and locked.
    void FormActivate() override;

    // The skill catalog table was read again by another command: the list shows it, with nothing
    // selected.
    void catalogChanged();

public slots:
    void ListBox1Click(int position);
    void Button1Click(); // "Add"
    void Button2Click(); // "Close"

private:
    void showState();

    SkillLearning core_;
    IntField level_{0, 0, 0}; // what SpinEdit1 edits; each change goes to the core's level
    QtNameListModel* names_;
};

} // namespace folio
