#include "gui/sheet/AcquiredPointsDialog.h"

#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/InfoBox.h"
#include "gui/base/UndoShortcuts.h"
#include "gui/base/WindowRoles.h"

namespace folio {

AcquiredPointsDialog::AcquiredPointsDialog(Sheet& s, const WindowRoles& roles) : FormBase(s, roles)
{
    setupUi(this);
    addUndoShortcuts(*this);
    connect(Button1, &QPushButton::clicked, this, &AcquiredPointsDialog::Button1Click);
}

void AcquiredPointsDialog::open(const AspEdit& values)
{
    opened_ = values;
    Edit1->setText(fromCp1252(values.skill));
    Edit1->setCursorPosition(0); // a long name shows its beginning
    SpinEdit1->setValue(values.asp);
    Edit2->setText(QString::number(values.row));
    showFocused(); // opened by the player's command: the points are typed here next
}

void AcquiredPointsDialog::Button1Click()
{
    guarded(sheet(), [this] {
        // A number still being typed counts as typed.
        SpinEdit1->interpretText();
        const InfoText message = saveAsp(sheet(), opened_, SpinEdit1->value());
        hide();
        if (message)
            roles().info().showMessage(*message, false);
    });
}

} // namespace folio
