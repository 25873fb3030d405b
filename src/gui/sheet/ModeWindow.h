#pragma once
// ModeWindow, caption "Mode": switches the sheet between creation and evolution mode. The window
// shows the sheet's mode and hides itself as soon as it stops being the active window.
// Controls (ModeWindow.ui): RadioButton1 "Character Creation" and RadioButton2 "Character Evolution",
// each with two lines of explanation beneath (Label1, Label2 / Label3, Label4).
#include "gui/base/FormBase.h"
#include "ui_ModeWindow.h"

#include <memory>

namespace folio {

class ModeWindow : public FormBase, public Ui::Form14 {
    Q_OBJECT
public:
    ModeWindow(Sheet& sheet, const WindowRoles& roles);
    ~ModeWindow() override;

    // Leaving the window closes it, so it never stays open behind the main window.
    void deactivate() override;

    // Ticks the radio button of the sheet's mode.
    void UpdateFromSheet();

public slots:
    void RadioButton1Click(); // creation mode
    void RadioButton2Click(); // evolution mode

private:
    std::shared_ptr<bool> alive_;
    bool syncing_ = false;
};

} // namespace folio
