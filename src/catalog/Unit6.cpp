#include "catalog/Unit6.h"

#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "app/Unit3.h"
#include "app/Windows.h"
#include "catalog/QtCatalogViews.h"
#include "catalog/Unit5.h"
#include "sheet/QtIntField.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace folio {

TForm6::TForm6(Windows& windows)
    : FormBase(windows, "Form6", QStringLiteral("Learn Skills")), core_(windows.sheet)
{
    setFixedSize(500, 330);

    names_ = new QtNameListModel(core_.table(), this);
    ListBox1 = new QtNameList(names_, this);
    ListBox1->setGeometry(8, 8, 200, 314);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(216, 8, 276, 130);

    Label1 = new QLabel(QStringLiteral("Level"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(216, 151, 40, 16);
    level_.set(core_.level());
    level_.onChange = [this] {
        core_.setLevel(level_.value());
        showState();
    };
    SpinEdit1 = new QtIntField(windows.sheet, level_, this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(260, 148, 60, 22);

    Label2 = new QLabel(QStringLiteral("Cost"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(216, 181, 40, 16);
    Edit1 = new QLineEdit(fromCp1252(core_.cost), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(260, 178, 60, 22);

    Label3 = new QLabel(QStringLiteral("Feild"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(216, 211, 40, 16);
    Edit2 = new QLineEdit(fromCp1252(core_.field), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(260, 208, 120, 22);

    CheckBox1 = new QCheckBox(QStringLiteral("This skill was awarded at this level, so it is free"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(216, 244, 280, 20);
    CheckBox1->hide();

    Button1 = new QPushButton(QStringLiteral("Add"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(304, 296, 88, 26);
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(404, 296, 88, 26);

    connect(ListBox1, &QtNameList::nameSelected, this, &TForm6::ListBox1Click);
    // What the user types into the three editable boxes is what "Add" writes.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        guarded(sheet(), [this] { core_.description = toCp1252(Memo1->toPlainText()); });
    });
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        guarded(sheet(), [this, text] { core_.cost = toCp1252(text); });
    });
    connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& text) {
        guarded(sheet(), [this, text] { core_.field = toCp1252(text); });
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        guarded(sheet(), [this, on] { core_.awarded = on; });
    });
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
}

void TForm6::showState()
{
    // The core may have set the level itself (locked at 1): the field follows without running
    // its change again.
    if (level_.value() != core_.level()) {
        auto change = std::move(level_.onChange);
        level_.set(core_.level());
        level_.onChange = std::move(change);
    }
    SpinEdit1->syncFromModel();
    SpinEdit1->setReadOnly(core_.levelReadOnly);
    showText(Memo1, core_.description);
    showText(Edit1, core_.cost);
    showText(Edit2, core_.field);
    CheckBox1->setVisible(core_.awardedVisible);
    {
        QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(core_.awarded);
    }
    ListBox1->showSelected(core_.selected);
}

void TForm6::FormActivate()
{
    guarded(sheet(), [this] {
        try {
            core_.FormActivate(windows().form5->sortProgress());
        } catch (...) {
            // A catalog that cannot be read leaves the table cleared: the list shows that too.
            names_->refresh();
            showState();
            throw;
        }
        names_->refresh();
        showState();
    });
}

void TForm6::catalogChanged()
{
    core_.selected = -1;
    names_->refresh();
    showState();
}

void TForm6::ListBox1Click(int position)
{
    guarded(sheet(), [this, position] {
        core_.ListBox1Click(position);
        showState();
    });
}

void TForm6::Button1Click()
{
    guarded(sheet(), [this] {
        const InfoText info = core_.Button1Click();
        showState();
        if (info)
            windows().form3->showMessage(*info, true);
    });
}

void TForm6::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
