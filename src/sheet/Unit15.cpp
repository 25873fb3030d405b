#include "sheet/Unit15.h"

#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "app/Unit3.h"
#include "app/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace folio {

TForm15::TForm15(Windows& windows)
    : FormBase(windows, "Form15", QStringLiteral("Aquired SP"))
{
    setFixedSize(218, 72);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setGeometry(8, 8, 202, 22);

    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SpinEdit1->setGeometry(8, 40, 110, 22);

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->setGeometry(8, 8, 40, 22);
    Edit2->hide();

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(134, 39, 76, 25);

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
        const InfoText message = saveAsp(sheet(), opened_, SpinEdit1->value());
        hide();
        if (message)
            windows().form3->showMessage(*message, false);
    });
}

} // namespace folio
