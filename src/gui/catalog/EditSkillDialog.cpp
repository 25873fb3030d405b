/*
 * Shows the state of a skill-editing core and passes the user's input back to it. Opening and
 * activating change the core first and then call showState, which writes the state into the
 * controls. Input goes the other way, through the onChange of the level and ASP fields and the
 * text signal of the cost box.
 */
#include "gui/catalog/EditSkillDialog.h"

#include "core/base/Text.h"
#include "core/sheet/ListCommands.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/InfoBox.h"
#include "gui/base/IntSpinBox.h"
#include "gui/base/UndoShortcuts.h"
#include "gui/base/WindowRoles.h"
#include "gui/catalog/CatalogViews.h"

#include <QLineEdit>

namespace folio {

EditSkillDialog::EditSkillDialog(Sheet& s, const WindowRoles& roles) : FormBase(s, roles)
{
    setupUi(this);
    addUndoShortcuts(*this);
    // A change of the level, by the opener or the user, computes the new cost; the window shows it.
    auto levelChange = std::move(core_.level.onChange);
    // The core's own handler is kept and runs first, so showState finds the cost already computed.
    core_.level.onChange = [this, levelChange] {
        levelChange();
        showState();
    };
    SpinEdit1->bind(s, core_.level);
    Edit4->setText(fromCp1252(core_.newCost));
    asp_.onChange = [this] { core_.asp = asp_.value(); };
    SpinEdit2->bind(s, asp_);
    Edit3->setText(QString::number(core_.row));

    connect(Edit4, &QLineEdit::textChanged, this, [this](const QString& text) {
        guarded(sheet(), [this, text] { core_.newCost = toCp1252(text); });
    });
    connect(Button1, &QPushButton::clicked, this, &EditSkillDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &EditSkillDialog::Button2Click);
}

void EditSkillDialog::showState()
{
    showText(Edit3, toText(core_.row));
    showText(Edit1, core_.skill);
    showText(Edit2, core_.skillClass);
    showText(Memo1, core_.description);
    Label1->setText(fromCp1252(core_.freeLevel));
    SpinEdit1->syncFromModel();
    showText(Edit4, core_.newCost);
    if (asp_.value() != core_.asp) {
        // The handler is taken out while the value is set, so that showing the core's ASP doesn't
        // count as input. It must be put back, or later edits would no longer reach the core.
        auto change = std::move(asp_.onChange);
        asp_.set(core_.asp);
        asp_.onChange = std::move(change);
    }
    SpinEdit2->syncFromModel();
}

void EditSkillDialog::open(const SkillEditValues& values)
{
    guarded(sheet(), [this, &values] {
        core_.open(values);
        showState();
    });
}

void EditSkillDialog::activate()
{
    guarded(sheet(), [this] {
        core_.activate();
        showState();
    });
}

void EditSkillDialog::Button1Click()
{
    guarded(sheet(), [this] {
        // If save throws, hide is skipped and the window stays open with its entries.
        const InfoText info = core_.save(sheet());
        hide();
        if (info)
            roles().info().showMessage(*info, true);
    });
}

void EditSkillDialog::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
