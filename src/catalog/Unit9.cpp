/*
 * Builds the skill editing window around core_ and passes the sheet to the core on Save. Opening
 * loads a row's values into the core, and showState copies them to the widgets; from then on the
 * handlers put the user's changes back into core_. The level is edited in the core's own field,
 * while the skill points go through asp_, a copy that showState has to keep equal. Save and Cancel
 * hide the window rather than destroy it, so the same object serves the next open.
 */
#include "catalog/Unit9.h"

#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "app/Unit3.h"
#include "app/Windows.h"
#include "catalog/QtCatalogViews.h"
#include "sheet/ListCommands.h"
#include "sheet/QtIntField.h"
#include "sheet/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace folio {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, w, 16);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int x, int y, int w, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(x, y, w, 22);
    edit->setReadOnly(readOnly);
    return edit;
}

} // namespace

TForm9::TForm9(Windows& windows)
    : FormBase(windows, "Form9", QStringLiteral("Edit Skill"))
{
    setFixedSize(400, 316);

    Edit1 = makeEdit(this, "Edit1", 8, 8, 240, true);
    Edit2 = makeEdit(this, "Edit2", 256, 8, 136, true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(8, 38, 384, 110);

    Label2 = makeLabel(this, "Label2", QStringLiteral("This Skill iS free till Level:"), 8, 160, 170);
    Label1 = makeLabel(this, "Label1", QString(), 180, 160, 60);

    Label3 = makeLabel(this, "Label3", QStringLiteral("Level"), 8, 191, 120);
    // A change of the level, by the opener or the user, computes the new cost; the window shows it.
    auto levelChange = std::move(core_.level.onChange);
    // The handler already in the core's field is kept and called first; replacing it outright
    // would lose the cost computation, and drawing before it would show the old cost.
    core_.level.onChange = [this, levelChange] {
        levelChange();
        showState();
    };
    SpinEdit1 = new QtIntField(windows.sheet, core_.level, this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(130, 188, 60, 22);

    Label4 = makeLabel(this, "Label4", QStringLiteral("New Cost"), 8, 221, 120);
    Edit4 = makeEdit(this, "Edit4", 130, 218, 60, false);
    Edit4->setText(fromCp1252(core_.newCost));

    Label5 = makeLabel(this, "Label5", QStringLiteral("Acrued Skill Points"), 8, 251, 120);
    asp_.onChange = [this] { core_.asp = asp_.value(); };
    SpinEdit2 = new QtIntField(windows.sheet, asp_, this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setGeometry(130, 248, 60, 22);

    Edit3 = makeEdit(this, "Edit3", 0, 0, 40, false);
    // A text copy of the row for display only: Button1Click saves through core_ and does not read
    // this box.
    Edit3->setText(QString::number(core_.row));
    Edit3->hide();

    Button1 = new QPushButton(QStringLiteral("Save"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(206, 282, 88, 26);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(304, 282, 88, 26);

    // A typed cost replaces the computed one in core_ until the next change of level computes it
    // again.
    connect(Edit4, &QLineEdit::textChanged, this, [this](const QString& text) {
        guarded(sheet(), [this, text] { core_.newCost = toCp1252(text); });
    });
    connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
}

void TForm9::showState()
{
    showText(Edit3, toText(core_.row));
    showText(Edit1, core_.skill);
    showText(Edit2, core_.skillClass);
    showText(Memo1, core_.description);
    Label1->setText(fromCp1252(core_.freeLevel));
    SpinEdit1->syncFromModel();
    showText(Edit4, core_.newCost);
    // If the core has 7 and asp_ still 4, asp_ is set to 7 with its handler moved aside, so that
    // loading a value does not count as a user's change.
    if (asp_.value() != core_.asp) {
        auto change = std::move(asp_.onChange);
        asp_.set(core_.asp);
        asp_.onChange = std::move(change);
    }
    SpinEdit2->syncFromModel();
}

void TForm9::open(const SkillEditValues& values)
{
    // The lambda holds values by reference, so it has to finish before open returns. Setting the
    // level can already redraw the window midway; the showState here shows the complete set.
    guarded(sheet(), [this, &values] {
        core_.open(values);
        showState();
    });
}

void TForm9::FormActivate()
{
    guarded(sheet(), [this] {
        core_.FormActivate();
        showState();
    });
}

void TForm9::Button1Click()
{
    guarded(sheet(), [this] {
        // An exception from the core skips hide, so the window stays open with what the user
        // entered. An empty info means there is nothing to report.
        const InfoText info = core_.Button1Click(sheet());
        hide();
        if (info)
            windows().form3->showMessage(*info, true);
    });
}

void TForm9::Button2Click()
{
    // Nothing is passed to the core, so no save happens; edits already stored in core_ stay there
    // until it is filled again.
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
