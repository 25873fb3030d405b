/*
 * Keeps two radio buttons and the sheet's mode in step: a click sets the mode through a guarded
 * command, and an observer brings the buttons back in line when the sheet changes.
 */
#include "gui/sheet/ModeWindow.h"

#include "core/sheet/Sheet.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/UndoShortcuts.h"

namespace folio {

ModeWindow::ModeWindow(Sheet& s, const WindowRoles& roles)
    : FormBase(s, roles), alive_(std::make_shared<bool>(true))
{
    setupUi(this);
    addUndoShortcuts(*this);
    UpdateFromSheet();

    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !syncing_)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !syncing_)
            RadioButton2Click();
    });

    // The observer is not removed when the window goes, so it checks this flag first and then
    // touches nothing of a destroyed window.
    std::weak_ptr<bool> alive = alive_;
    sheet().addObserver([this, alive] {
        if (auto a = alive.lock(); a && *a)
            UpdateFromSheet();
    });
}

ModeWindow::~ModeWindow()
{
    *alive_ = false;
}

void ModeWindow::deactivate()
{
    hide();
}

void ModeWindow::UpdateFromSheet()
{
    const bool evolution = sheet().mode == Mode::Evolution;
    if (RadioButton2->isChecked() == evolution && RadioButton1->isChecked() == !evolution)
        return;
    const bool wasSyncing = syncing_;
    // setChecked emits toggled, and without this flag the handlers would send the mode straight
    // back to the sheet.
    syncing_ = true;
    (evolution ? RadioButton2 : RadioButton1)->setChecked(true);
    syncing_ = wasSyncing;
}

void ModeWindow::RadioButton1Click()
{
    guarded(sheet(), [this] { sheet().setMode(Mode::Creation); });
}

void ModeWindow::RadioButton2Click()
{
    guarded(sheet(), [this] { sheet().setMode(Mode::Evolution); });
}

} // namespace folio
