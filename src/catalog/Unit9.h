#pragma once
// TForm9, caption "Edit Skill": changes the level, cost and acquired skill points of one row of
// the skill table. The skill table's "Edit" command fills it (open) and shows it. The window shows
// the state of its core (SkillEditing) and hands the user's input to it.
#include "app/FormBase.h"
#include "catalog/PurchaseDialogs.h"
#include "sheet/IntField.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace folio {

class QtIntField;
struct SkillEditValues;

class TForm9 : public FormBase {
    Q_OBJECT
public:
    explicit TForm9(Windows& windows);

    QLineEdit* Edit1;        // skill name (read-only)
    QLineEdit* Edit2;        // class (read-only)
    QPlainTextEdit* Memo1;   // description (read-only)
    QLabel* Label2;          // "This Skill iS free till Level:"
    QLabel* Label1;          // the free level, the NCSTL text
    QLabel* Label3;          // "Level"
    QtIntField* SpinEdit1;   // new level, bounds free level to 20
    QLabel* Label4;          // "New Cost"
    QLineEdit* Edit4;        // new cost (editable)
    QLabel* Label5;          // "Acrued Skill Points"
    QtIntField* SpinEdit2;   // new ASP, no bounds
    QLineEdit* Edit3;        // the skill table row (hidden)
    QPushButton* Button1;    // "Save"
    QPushButton* Button2;    // "Cancel"

    SkillEditing& core() noexcept { return core_; }

    // Fills the dialog from the skill table row that "Edit" chose; the new cost is computed for
    // that skill at once.
    void open(const SkillEditValues& values);

    // The level's lower bound is the free level again.
    void FormActivate() override;

public slots:
    void Button1Click(); // "Save"
    void Button2Click(); // "Cancel"

private:
    void showState();

    SkillEditing core_;
    IntField asp_{0, 0, 0}; // what SpinEdit2 edits; each change goes to the core's ASP
};

} // namespace folio
