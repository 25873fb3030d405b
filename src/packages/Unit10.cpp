/*
 * Builds the skill package dialog in code, with two panels at the same place of which
 * core_.clanPanel picks the visible one. Choices flow from the widgets into core_, which does the
 * work, and showState copies its results back to the labels and panels. The catalog is read
 * through readCatalog, which also tells the skill dialog: FormCreate fills the chooser lists as
 * well, FormActivate leaves them alone. Showing the window asks for the focus on the visible Take
 * button, and focusTake grants it once the window is active.
 */
#include "packages/Unit10.h"

#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "app/Unit3.h"
#include "app/Windows.h"
#include "catalog/Unit5.h"
#include "catalog/Unit6.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace folio {

namespace {

// Sizes of the two panels; the window takes the size of the one it shows.
constexpr int kMargin = 8;
constexpr QSize kClanPanel(268, 160);
constexpr QSize kInnerSpherePanel(472, 318);

// The parent matters beyond ownership: radio buttons exclude each other only among siblings.
// Training types and MOS therefore sit in group boxes of their own, so that one of each can be
// ticked at the same time.
QRadioButton* makeRadio(QWidget* parent, const QString& name, std::string_view caption, int x, int y, int w)
{
    auto* radio = new QRadioButton(fromCp1252(caption), parent);
    radio->setObjectName(name);
    radio->setGeometry(x, y, w, 20);
    return radio;
}

QPushButton* makeButton(QWidget* parent, const char* name, int x, int y)
{
    auto* button = new QPushButton(QStringLiteral("Take"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, 88, 26);
    return button;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const char* caption, QRect geometry)
{
    auto* group = new QGroupBox(QString::fromLatin1(caption), parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    return group;
}

} // namespace

TForm10::TForm10(Windows& windows)
    : FormBase(windows, "Form10", QStringLiteral("Skill Packages")), core_(windows.sheet)
{
    // ---- Clan panel ----
    GroupBox5 = makeGroup(this, "GroupBox5", "Clan", QRect(QPoint(kMargin, kMargin), kClanPanel));
    // The names run downwards while the index runs upwards: the array position, not the number in
    // the name, is the package index. RadioButton30 is at position 2, so it takes the caption of
    // kClanPackages[2], sits at y = 24 + 2 * 24 = 72 and later stores clanPackage 2.
    const char* clanNames[] = {"RadioButton32", "RadioButton31", "RadioButton30", "RadioButton29"};
    for (std::size_t i = 0; i < clanButtons_.size(); ++i)
        clanButtons_[i] = makeRadio(GroupBox5, QString::fromLatin1(clanNames[i]), kClanPackages[i].caption, 12,
                                    24 + static_cast<int>(i) * 24, kClanPanel.width() - 24);
    RadioButton32 = clanButtons_[0];
    RadioButton31 = clanButtons_[1];
    RadioButton30 = clanButtons_[2];
    RadioButton29 = clanButtons_[3];
    Button6 = makeButton(GroupBox5, "Button6", kClanPanel.width() - 100, kClanPanel.height() - 36);

    // ---- Inner Sphere panel ----
    GroupBox2 = makeGroup(this, "GroupBox2", "InnerSphere", QRect(QPoint(kMargin, kMargin), kInnerSpherePanel));
    GroupBox1 = makeGroup(GroupBox2, "GroupBox1", "Training Type", QRect(10, 20, 172, 116));
    std::array<QRadioButton*, 4> types;
    for (std::size_t i = 0; i < types.size(); ++i)
        types[i] = makeRadio(GroupBox1, QStringLiteral("RadioButton%1").arg(i + 1), kTrainingTypes[i].caption, 10,
                             20 + static_cast<int>(i) * 22, 156);
    RadioButton1 = types[0];
    RadioButton2 = types[1];
    RadioButton3 = types[2];
    RadioButton4 = types[3];

    GroupBox6 = makeGroup(GroupBox2, "GroupBox6", "MOS", QRect(10, 144, 172, 160));
    // The object names start at 5 but the index at 0: RadioButton7 is position 2, shows
    // kMosRules[2] and stores mos 2.
    for (std::size_t i = 0; i < mosButtons_.size(); ++i)
        mosButtons_[i] = makeRadio(GroupBox6, QStringLiteral("RadioButton%1").arg(i + 5), kMosRules[i].caption, 10,
                                   20 + static_cast<int>(i) * 22, 156);
    RadioButton5 = mosButtons_[0];
    RadioButton6 = mosButtons_[1];
    RadioButton7 = mosButtons_[2];
    RadioButton8 = mosButtons_[3];
    RadioButton9 = mosButtons_[4];
    RadioButton10 = mosButtons_[5];

    Label9 = new QLabel(QStringLiteral("Skill Level"), GroupBox2);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(196, 20, 72, 16);
    for (int i = 0; i < kChoosers; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int y = 40 + i * 28;
        auto* level = new QLabel(GroupBox2);
        level->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        level->setGeometry(196, y + 3, 72, 16);
        levels_[at] = level;

        auto* chooser = new QComboBox(GroupBox2);
        chooser->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        chooser->setGeometry(272, y, 188, 22);
        // Has to come before completer() below: a combo box has a completer only together with its
        // line edit, and otherwise the call would go through a null pointer.
        chooser->setEditable(true);
        // The text stays as the user typed it: it is not added to the list, and completion
        // does not change its letter case.
        chooser->setInsertPolicy(QComboBox::NoInsert);
        chooser->completer()->setCaseSensitivity(Qt::CaseSensitive);
        // Set before the connection, so the initial text is not written back into core_.
        chooser->setEditText(fromCp1252(core_.choosers[at]));
        connect(chooser, &QComboBox::editTextChanged, this, [this, at](const QString& text) {
            guarded(sheet(), [this, at, text] { core_.choosers[at] = toCp1252(text); });
        });
        choosers_[at] = chooser;
    }
    Label1 = levels_[0], Label2 = levels_[1], Label3 = levels_[2], Label4 = levels_[3];
    Label5 = levels_[4], Label6 = levels_[5], Label7 = levels_[6], Label8 = levels_[7];
    ComboBox1 = choosers_[0], ComboBox2 = choosers_[1], ComboBox3 = choosers_[2], ComboBox4 = choosers_[3];
    ComboBox5 = choosers_[4], ComboBox6 = choosers_[5], ComboBox7 = choosers_[6], ComboBox8 = choosers_[7];

    Cost = new QLabel(GroupBox2);
    Cost->setObjectName(QStringLiteral("Cost"));
    Cost->setGeometry(196, 40 + kChoosers * 28 + 12, 120, 16);
    Button2 = makeButton(GroupBox2, "Button2", kInnerSpherePanel.width() - 100, kInnerSpherePanel.height() - 36);

    for (std::size_t i = 0; i < clanButtons_.size(); ++i)
        connect(clanButtons_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice emits toggled twice, off for the old button and on for the new
            // one; only the second may store its index.
            if (on)
                guarded(sheet(), [this, i] { core_.clanPackage = static_cast<int>(i); });
        });
    for (std::size_t i = 0; i < mosButtons_.size(); ++i)
        connect(mosButtons_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                guarded(sheet(), [this, i] { core_.mos = static_cast<int>(i); });
        });
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton2Click(); });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton3Click(); });
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton4Click(); });
    // The Clan panel's Button6 runs Button1Click and the other panel's Button2 runs Button2Click,
    // so the slot names do not follow the button names here.
    connect(Button6, &QPushButton::clicked, this, &TForm10::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm10::Button2Click);

    // Comes last because it uses the widgets of both panels, which must all exist by now.
    showState();
}

// Callers wrap this in guarded, since a failed read is thrown on after the windows have been
// refreshed. form5 and form6 must exist already: the first lends its sort progress, the second is
// told of the new table. On failure the chooser lists keep their former names.
void TForm10::readCatalog(bool fillChoosers)
{
    try {
        if (fillChoosers)
            core_.FormCreate(windows().form5->sortProgress());
        else
            core_.FormActivate(windows().form5->sortProgress());
    } catch (...) {
        // The panel was set before the read; the skill dialog shows the cleared table.
        windows().form6->catalogChanged();
        showState();
        throw;
    }
    windows().form6->catalogChanged();
    if (fillChoosers) {
        QStringList names;
        for (const std::string& name : core_.catalogNames())
            names << fromCp1252(name);
        for (std::size_t i = 0; i < choosers_.size(); ++i) {
            QComboBox* chooser = choosers_[i];
            // Clearing and filling the list changes the edit text. Unblocked, editTextChanged
            // would overwrite core_.choosers[i], the very text that is put back at the end of the
            // loop.
            QSignalBlocker block(chooser);
            chooser->clear();
            chooser->addItems(names);
            // Filling the list selects its first name: the chooser keeps its own text instead.
            chooser->setCurrentIndex(-1);
            chooser->setEditText(fromCp1252(core_.choosers[i]));
        }
    }
    showState();
}

void TForm10::FormCreate()
{
    guarded(sheet(), [this] { readCatalog(true); });
}

void TForm10::FormActivate()
{
    guarded(sheet(), [this] {
        // The Take button of the panel gets the focus also when the catalog cannot be read.
        try {
            readCatalog(false);
        } catch (...) {
            focusTake();
            throw;
        }
        focusTake();
    });
}

void TForm10::showEvent(QShowEvent* e)
{
    // Set on showing only, so a later activation of a window that stayed open does not pull the
    // focus away from the control in use.
    focusPending_ = true;
    FormBase::showEvent(e);
    focusTake();
}

void TForm10::focusTake()
{
    if (!focusPending_ || !isVisible())
        return;
    QPushButton* take = core_.clanPanel ? Button6 : Button2;
    take->setFocus(Qt::OtherFocusReason);
    // The request stays pending while the window is visible but not yet active; the next
    // FormActivate then tries again. Once granted in an active window, it is dropped.
    if (isActiveWindow())
        focusPending_ = false;
}

// The index is a position in kTrainingTypes, 0 to 3 for RadioButton1 to RadioButton4. Unlike a
// Clan package or MOS choice, this one redraws the window, because showState is needed to bring
// core_'s level texts, cost and chooser state to the screen.
void TForm10::chooseTrainingType(int index)
{
    guarded(sheet(), [this, index] {
        core_.chooseTrainingType(index);
        showState();
    });
}

void TForm10::RadioButton1Click()
{
    chooseTrainingType(0);
}

void TForm10::RadioButton2Click()
{
    chooseTrainingType(1);
}

void TForm10::RadioButton3Click()
{
    chooseTrainingType(2);
}

void TForm10::RadioButton4Click()
{
    chooseTrainingType(3);
}

void TForm10::Button1Click()
{
    guarded(sheet(), [this] {
        // An empty result means there is nothing to tell, and no message is shown.
        if (const InfoText info = core_.Button1Click())
            windows().form3->showMessage(*info, true);
    });
}

void TForm10::Button2Click()
{
    guarded(sheet(), [this] {
        if (const InfoText info = core_.Button2Click())
            windows().form3->showMessage(*info, true);
    });
}

// Copies core_ to the widgets in one direction. Chooser texts and radio buttons are left out, so
// call this freely after a change in core_ without disturbing what the user entered.
void TForm10::showState()
{
    GroupBox5->setVisible(core_.clanPanel);
    GroupBox2->setVisible(!core_.clanPanel);
    const QSize panel = core_.clanPanel ? kClanPanel : kInnerSpherePanel;
    // The margin counts on both sides: the Clan panel of 268 by 160 gives a window of 284 by 176,
    // the Inner Sphere panel of 472 by 318 one of 488 by 334.
    setFixedSize(panel.width() + 2 * kMargin, panel.height() + 2 * kMargin);
    for (std::size_t i = 0; i < levels_.size(); ++i)
        levels_[i]->setText(fromCp1252(core_.levelTexts[i]));
    Cost->setText(fromCp1252(core_.cost));
    // Only the last two choosers depend on this flag; while disabled they still keep their text.
    ComboBox7->setEnabled(core_.universityChoosers);
    ComboBox8->setEnabled(core_.universityChoosers);
}

} // namespace folio
