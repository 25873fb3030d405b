#pragma once
// SkillDialog, caption "Learn Skills": the skill learning dialog, a name-list dialog over the skill
// catalog table (see NameListDialog) with the core SkillLearning. Memo1 (description) and
// Edit1 (cost in skill points) are editable and go into Desc and Cost. activate reads
// "Skills.Dat"; in evolution mode the level is set to 1 and locked. The roll-modifier
// computation of the program is Sheet::recalculateRollModifiers.
// Controls (SkillDialog.ui) beside the shared ones: Label1 "Level" and SpinEdit1, the level (no bounds;
// locked at 1 in evolution mode); Label2 "Cost"; Label3 "Feild" and Edit2, the class (editable;
// goes into Class); CheckBox1 "This skill was awarded at this level, so it is free".
#include "core/base/IntField.h"
#include "core/catalog/PurchaseDialogs.h"
#include "gui/catalog/NameListDialog.h"
#include "ui_SkillDialog.h"

namespace folio {

class SkillDialog : public NameListDialogOf<SkillLearning>, public Ui::Form6 {
    Q_OBJECT
public:
    SkillDialog(Sheet& sheet, Catalogs& catalogs, const WindowRoles& roles);

public slots:
    void Button1Click() override; // "Add"

private:
    void showControls() override;

    IntField level_{0, 0, 0}; // what SpinEdit1 edits; each change goes to the core's level
};

} // namespace folio
