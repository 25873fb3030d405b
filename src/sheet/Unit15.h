#pragma once
// TForm15, caption "Aquired SP": edits the acquired skill points (ASP) of one skill table row.
// "Edit ASP" of the skill table's evolution menu opens it on the current row; "OK" writes the
// number into that row's ASP cell, provided the row still holds the same skill.
#include "app/FormBase.h"
#include "sheet/Evolution.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace folio {

class TForm15 : public FormBase {
    Q_OBJECT
public:
    explicit TForm15(Windows& windows);

    QLineEdit* Edit1;     // the skill's name, read-only
    QSpinBox* SpinEdit1;  // acquired skill points, any whole number
    QLineEdit* Edit2;     // hidden: the skill table row, decimal text
    QPushButton* Button1; // "OK"

    // Fills the window with the values of "Edit ASP" and makes it visible without the focus.
    void open(const AspEdit& values);

public slots:
    void Button1Click(); // "OK"

private:
    // The row and the skill the window was opened on.
    AspEdit opened_;
};

} // namespace folio
