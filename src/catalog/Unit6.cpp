/*
 * Lays out the skill learning window and keeps its boxes in step with core_. Typed text and the
 * tick are stored straight into core_, while a new level also redraws the window. The way back is
 * showControls, which copies core_ into the widgets. The level is held twice, in level_ for the
 * spin box and in core_, so both directions have to keep the two equal.
 */
#include "catalog/Unit6.h"

#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "catalog/QtCatalogViews.h"
#include "sheet/QtIntField.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <utility>

namespace folio {

TForm6::TForm6(Windows& windows)
    : QtNameListDialogOf(windows, "Form6", QStringLiteral("Learn Skills"), QSize(500, 330))
{
    makeNameList(core_.table());
    makeMemo(QRect(216, 8, 276, 130), false);

    Label1 = new QLabel(QStringLiteral("Level"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(216, 151, 40, 16);
    // Set before onChange is assigned, so the starting level is not sent back to the core and
    // showState does not run while later widgets are still uncreated.
    level_.set(core_.level());
    level_.onChange = [this] {
        core_.setLevel(level_.value());
        showState();
    };
    SpinEdit1 = new QtIntField(sheet(), level_, this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(260, 148, 60, 22);

    Label2 = new QLabel(QStringLiteral("Cost"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(216, 181, 40, 16);
    makeCostField(QRect(260, 178, 60, 22), core_.cost, false);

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

    makeButtons(QPoint(304, 296), QPoint(404, 296));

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
}

void TForm6::showControls()
{
    // The core may have set the level itself (locked at 1): the field follows without running
    // its change again.
    if (level_.value() != core_.level()) {
        // With the core at 1 and level_ at 5, the handler is moved aside, level_ becomes 1, and
        // the handler is put back for the user's next change.
        auto change = std::move(level_.onChange);
        level_.set(core_.level());
        level_.onChange = std::move(change);
    }
    // Comes after the block above, because the box takes its number from level_, not from the
    // core.
    SpinEdit1->syncFromModel();
    SpinEdit1->setReadOnly(core_.levelReadOnly);
    showText(Edit2, core_.field);
    CheckBox1->setVisible(core_.awardedVisible);
    showTick(CheckBox1, core_.awarded);
}

void TForm6::Button1Click()
{
    guarded(sheet(), [this] {
        // The result is held until showState has run, so the window is up to date before showInfo
        // gets the text.
        const InfoText info = core_.Button1Click();
        showState();
        showInfo(info);
    });
}

} // namespace folio
