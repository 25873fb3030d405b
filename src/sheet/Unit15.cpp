/*
 * Lends one skill row's points to a small editor: open keeps the values it was given, and "OK"
 * passes them with the new number to saveAsp.
 */
#include "sheet/Unit15.h"

#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "app/Unit3.h"
#include "app/Windows.h"

namespace folio {

TForm15::TForm15(Windows& windows) : FormBase(windows)
{
    setupUi(this);
    connect(Button1, &QPushButton::clicked, this, &TForm15::Button1Click);
}

void TForm15::open(const AspEdit& values)
{
    opened_ = values;
    Edit1->setText(fromCp1252(values.skill));
    Edit1->setCursorPosition(0); // a long name shows its beginning
    SpinEdit1->setValue(values.asp);
    Edit2->setText(QString::number(values.row));
    showUnfocused();
}

void TForm15::Button1Click()
{
    guarded(sheet(), [this] {
        // A number still being typed counts as typed.
        SpinEdit1->interpretText();
        // The row and skill come from opened_, not from the edit fields, which only display them.
        const InfoText message = saveAsp(sheet(), opened_, SpinEdit1->value());
        hide();
        if (message)
            windows().form3->showMessage(*message, false);
    });
}

} // namespace folio
