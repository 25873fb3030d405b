#pragma once
// EditSkillDialog, caption "Edit Skill": changes the level, cost and acquired skill points of one row of
// the skill table. The skill table's "Edit" command fills it (open) and shows it. The window shows
// the state of its core (SkillEditing) and hands the user's input to it.
//
// Controls (EditSkillDialog.ui): Edit1 skill name, Edit2 class, Memo1 description (all read-only); Label2
// "This Skill iS free till Level:" and Label1, the free level (the NCSTL text); Label3 "Level" and
// SpinEdit1, the new level (bounds: free level to 20); Label4 "New Cost" and Edit4, the new cost
// (editable); Label5 "Acrued Skill Points" and SpinEdit2, the new ASP (no bounds); Edit3, hidden,
// the skill table row; Button1 "Save", Button2 "Cancel".
#include "core/base/IntField.h"
#include "core/catalog/PurchaseDialogs.h"
#include "gui/base/FormBase.h"
#include "ui_EditSkillDialog.h"

namespace folio {

struct SkillEditValues;

class EditSkillDialog : public FormBase, public Ui::Form9 {
    Q_OBJECT
public:
    EditSkillDialog(Sheet& sheet, const WindowRoles& roles);

    SkillEditing& core() noexcept { return core_; }

    // Fills the dialog from the skill table row that "Edit" chose; the new cost is computed for
    // that skill at once.
    void open(const SkillEditValues& values);

    // The level's lower bound is the free level again.
    void activate() override;

public slots:
    void Button1Click(); // "Save"
    void Button2Click(); // "Cancel"

private:
    void showState();

    SkillEditing core_;
    IntField asp_{0, 0, 0}; // what SpinEdit2 edits; each change goes to the core's ASP
};

} // namespace folio
