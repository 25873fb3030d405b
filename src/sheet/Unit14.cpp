/*
 * Ties two radio buttons to the sheet's mode in both directions: a button switched on sets the
 * mode through guarded, and a sheet notification ticks the matching button.
 */
#include "sheet/Unit14.h"

#include "app/ErrorReport.h"
#include "sheet/Sheet.h"

namespace folio {

TForm14::TForm14(Windows& windows) : FormBase(windows), alive_(std::make_shared<bool>(true))
{
    setupUi(this);
    UpdateFromSheet();

    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !syncing_)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !syncing_)
            RadioButton2Click();
    });

    std::weak_ptr<bool> alive = alive_;
    // The destructor clears the flag and releases it, so a notification arriving after the window
    // is gone does nothing.
    sheet().addObserver([this, alive] {
        if (auto a = alive.lock(); a && *a)
            UpdateFromSheet();
    });
}

TForm14::~TForm14()
{
    *alive_ = false;
}

void TForm14::FormDeactivate()
{
    hide();
}

void TForm14::UpdateFromSheet()
{
    const bool evolution = sheet().mode == Mode::Evolution;
    if (RadioButton2->isChecked() == evolution && RadioButton1->isChecked() == !evolution)
        return;
    const bool wasSyncing = syncing_;
    // setChecked emits toggled; the flag keeps that from being taken for user input and setting
    // the mode again.
    syncing_ = true;
    (evolution ? RadioButton2 : RadioButton1)->setChecked(true);
    syncing_ = wasSyncing;
}

void TForm14::RadioButton1Click()
{
    guarded(sheet(), [this] { sheet().setMode(Mode::Creation); });
}

void TForm14::RadioButton2Click()
{
    guarded(sheet(), [this] { sheet().setMode(Mode::Evolution); });
}

} // namespace folio
