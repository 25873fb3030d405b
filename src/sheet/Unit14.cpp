#include "sheet/Unit14.h"

#include "app/ErrorReport.h"
#include "sheet/Sheet.h"

#include <QLabel>
#include <QRadioButton>

namespace folio {

namespace {

QLabel* makeLine(QWidget* parent, const char* name, const char* text, int y)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(34, y, 150, 16);
    return l;
}

QRadioButton* makeChoice(QWidget* parent, const char* name, const char* caption, int y)
{
    auto* b = new QRadioButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(14, y, 170, 20);
    return b;
}

} // namespace

TForm14::TForm14(Windows& windows)
    : FormBase(windows, "Form14", QStringLiteral("Mode")), alive_(std::make_shared<bool>(true))
{
    setFixedSize(196, 124);
    RadioButton1 = makeChoice(this, "RadioButton1", "Character Creation", 10);
    Label1 = makeLine(this, "Label1", "All the rules to crate a", 30);
    Label2 = makeLine(this, "Label2", "new character", 46);
    RadioButton2 = makeChoice(this, "RadioButton2", "Character Evolution", 68);
    Label3 = makeLine(this, "Label3", "Use this to advance ", 88);
    Label4 = makeLine(this, "Label4", "Skills or Attributes", 104);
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
