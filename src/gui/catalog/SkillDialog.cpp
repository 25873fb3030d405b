/*
 * Ties the skill window's controls to its SkillLearning core. Edits travel through guarded
 * handlers into the core's fields, and showControls brings the core's state back to the level,
 * class and awarded controls. The level passes through level_, which the spin box edits and whose
 * onChange hands the new value to the core.
 */
#include "gui/catalog/SkillDialog.h"

#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/IntSpinBox.h"
#include "gui/catalog/CatalogViews.h"

#include <QPlainTextEdit>

#include <utility>

namespace folio {

SkillDialog::SkillDialog(Sheet& s, Catalogs& c, const WindowRoles& roles) : NameListDialogOf(s, c, roles)
{
    setupUi(this);
    useNameControls(ListBox1, FilterEdit, Memo1, Edit1, core_.cost, Button1, Button2, CatalogFindings,
                    FindingsButton, EditCatalogButton);
    // The level is copied before onChange is assigned, so this first set does not call back into
    // the core.
    level_.set(core_.level());
    level_.onChange = [this] {
        core_.setLevel(level_.value());
        showState();
    };
    SpinEdit1->bind(sheet(), level_);
    showText(Edit2, core_.field);

    // What the user types into the three editable boxes is what "Add" writes.
    connect(Memo1, &QPlainTextEdit::textChanged, this,
            [this] { guarded(sheet(), [this] { core_.description = toCp1252(Memo1->toPlainText()); }); });
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { guarded(sheet(), [this, text] { core_.cost = toCp1252(text); }); });
    connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& text) {
        guarded(sheet(), [this, text] { core_.field = toCp1252(text); });
    });
    connect(CheckBox1, &QCheckBox::toggled, this,
            [this](bool on) { guarded(sheet(), [this, on] { core_.awarded = on; }); });
}

void SkillDialog::showControls()
{
    // The core may have set the level itself (locked at 1): the field follows without running
    // its change again.
    if (level_.value() != core_.level()) {
        // With onChange in place, set would send the value back to the core. If the field holds 3
        // and the core has locked the level at 1, the field just becomes 1.
        auto change = std::move(level_.onChange);
        level_.set(core_.level());
        level_.onChange = std::move(change);
    }
    SpinEdit1->syncFromModel();
    SpinEdit1->setReadOnly(core_.levelReadOnly);
    showText(Edit2, core_.field);
    CheckBox1->setVisible(core_.awardedVisible);
    showTick(CheckBox1, core_.awarded);
}

void SkillDialog::Button1Click()
{
    guarded(sheet(), [this] {
        const InfoText info = core_.addSelected();
        showState();
        showInfo(info);
    });
}

} // namespace folio
