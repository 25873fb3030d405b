#pragma once
// AcquiredPointsDialog, caption "Aquired SP": edits the acquired skill points (ASP) of one skill table row.
// "Edit ASP" of the skill table's evolution menu opens it on the current row; "OK" writes the
// number into that row's ASP cell, provided the row still holds the same skill.
// Controls (AcquiredPointsDialog.ui): Edit1 the skill's name, read-only; SpinEdit1 the acquired skill points,
// any whole number; Edit2, hidden, the skill table row as decimal text; Button1 "OK".
#include "core/sheet/Evolution.h"
#include "gui/base/FormBase.h"
#include "ui_AcquiredPointsDialog.h"

namespace folio {

class AcquiredPointsDialog : public FormBase, public Ui::Form15 {
    Q_OBJECT
public:
    AcquiredPointsDialog(Sheet& sheet, const WindowRoles& roles);

    // Fills the window with the values of "Edit ASP" and shows it with the focus.
    void open(const AspEdit& values);

public slots:
    void Button1Click(); // "OK"

private:
    // The row and the skill the window was opened on.
    AspEdit opened_;
};

} // namespace folio
