/*
 * Shows one of two package panels and passes the user's choices to the SkillPackages core. Clan
 * package, MOS and chooser texts are written straight into core fields; a training type goes
 * through chooseTrainingType, since it changes what the window shows. showState copies the core's
 * state back and sizes the window to the visible panel. initialize fills the chooser lists, while
 * activate only reads the catalog again and puts the focus on the Take button of the panel.
 */
#include "gui/packages/SkillPackagesDialog.h"

#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/InfoBox.h"
#include "gui/base/UndoShortcuts.h"
#include "gui/base/WindowRoles.h"

#include <QComboBox>
#include <QCompleter>
#include <QSignalBlocker>

namespace folio {

namespace {

// Sizes of the two panels; the window takes the size of the one it shows.
constexpr int kMargin = 8;
constexpr QSize kClanPanel(268, 160);
constexpr QSize kInnerSpherePanel(472, 318);

} // namespace

SkillPackagesDialog::SkillPackagesDialog(Sheet& s, Catalogs& c, const WindowRoles& roles)
    : FormBase(s, roles), core_(s, c)
{
    setupUi(this);
    addUndoShortcuts(*this);
    // The position in the array is the number stored in the core: RadioButton32 gives clanPackage
    // 0 and RadioButton29 gives 3, so the order must match the core's package order.
    clanButtons_ = {RadioButton32, RadioButton31, RadioButton30, RadioButton29};
    mosButtons_ = {RadioButton5, RadioButton6, RadioButton7, RadioButton8, RadioButton9, RadioButton10};
    levels_ = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8};
    choosers_ = {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7, ComboBox8};
    for (std::size_t i = 0; i < choosers_.size(); ++i) {
        QComboBox* chooser = choosers_[i];
        // The text stays as the user typed it: it is not added to the list (the form says so),
        // and completion does not change its letter case.
        chooser->completer()->setCaseSensitivity(Qt::CaseSensitive);
        // Set before the signal is connected, so the starting text is not written back to the
        // core.
        chooser->setEditText(fromCp1252(core_.choosers[i]));
        connect(chooser, &QComboBox::editTextChanged, this, [this, i](const QString& text) {
            guarded(sheet(), [this, i, text] { core_.choosers[i] = toCp1252(text); });
        });
    }

    for (std::size_t i = 0; i < clanButtons_.size(); ++i)
        connect(clanButtons_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled fires for the button that goes off as well; only the one that goes on sets
            // the choice.
            if (on)
                guarded(sheet(), [this, i] { core_.clanPackage = static_cast<int>(i); });
        });
    for (std::size_t i = 0; i < mosButtons_.size(); ++i)
        connect(mosButtons_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                guarded(sheet(), [this, i] { core_.mos = static_cast<int>(i); });
        });
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton3Click();
    });
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton4Click();
    });
    connect(Button6, &QPushButton::clicked, this, &SkillPackagesDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &SkillPackagesDialog::Button2Click);

    showState();
}

void SkillPackagesDialog::readCatalog(bool fillChoosers)
{
    // The panel follows the race before the catalog is read, so it shows also when the read fails.
    core_.showPanelForRace();
    showState();
    if (!fillChoosers) {
        // The lists and the typed chooser texts stay untouched on this path.
        core_.activate();
        return;
    }
    core_.initialize();
    QStringList names;
    for (const std::string& name : core_.catalogNames())
        names << fromCp1252(name);
    for (std::size_t i = 0; i < choosers_.size(); ++i) {
        QComboBox* chooser = choosers_[i];
        // Clearing and filling change the edit text. Unblocked, editTextChanged would store those
        // passing texts in core_.choosers[i], and the text to be restored below would be lost.
        QSignalBlocker block(chooser);
        chooser->clear();
        chooser->addItems(names);
        // Filling the list selects its first name: the chooser keeps its own text instead.
        chooser->setCurrentIndex(-1);
        chooser->setEditText(fromCp1252(core_.choosers[i]));
    }
}

void SkillPackagesDialog::initialize()
{
    guarded(sheet(), [this] { readCatalog(true); });
}

void SkillPackagesDialog::activate()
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

void SkillPackagesDialog::setVisible(bool visible)
{
    // Only a change from hidden to visible sets the panel here; asking again for a window already
    // on screen leaves its size alone.
    if (visible && !isVisible()) {
        core_.showPanelForRace();
        showState();
    }
    FormBase::setVisible(visible);
}

void SkillPackagesDialog::showEvent(QShowEvent* e)
{
    focusPending_ = true;
    FormBase::showEvent(e);
    focusTake();
}

// showEvent and activate both end up here. The flag set by showEvent stays until the window is
// active, so a try made too early is repeated; after that, later activations leave the focus where
// the user put it.
void SkillPackagesDialog::focusTake()
{
    if (!focusPending_ || !isVisible())
        return;
    QPushButton* take = core_.clanPanel ? Button6 : Button2;
    take->setFocus(Qt::OtherFocusReason);
    if (isActiveWindow())
        focusPending_ = false;
}

void SkillPackagesDialog::chooseTrainingType(int index)
{
    guarded(sheet(), [this, index] {
        // The level texts and the two University choosers depend on the type, so the state is
        // shown again at once.
        core_.chooseTrainingType(index);
        showState();
    });
}

void SkillPackagesDialog::RadioButton1Click()
{
    chooseTrainingType(0);
}

void SkillPackagesDialog::RadioButton2Click()
{
    chooseTrainingType(1);
}

void SkillPackagesDialog::RadioButton3Click()
{
    chooseTrainingType(2);
}

void SkillPackagesDialog::RadioButton4Click()
{
    chooseTrainingType(3);
}

void SkillPackagesDialog::Button1Click()
{
    guarded(sheet(), [this] {
        // An InfoText without a message tests false, and no box is shown.
        if (const InfoText info = core_.takeClanPackage())
            roles().info().showMessage(*info, true);
    });
}

void SkillPackagesDialog::Button2Click()
{
    guarded(sheet(), [this] {
        if (const InfoText info = core_.takeInnerSpherePackage())
            roles().info().showMessage(*info, true);
    });
}

void SkillPackagesDialog::showState()
{
    GroupBox5->setVisible(core_.clanPanel);
    GroupBox2->setVisible(!core_.clanPanel);
    const QSize panel = core_.clanPanel ? kClanPanel : kInnerSpherePanel;
    // The margin counts on both sides: the Clan panel of 268 by 160 gives a form of 284 by 176,
    // the Inner Sphere panel one of 488 by 334.
    setFormSize(QSize(panel.width() + 2 * kMargin, panel.height() + 2 * kMargin));
    for (std::size_t i = 0; i < levels_.size(); ++i)
        levels_[i]->setText(fromCp1252(core_.levelTexts[i]));
    Cost->setText(fromCp1252(core_.cost));
    ComboBox7->setEnabled(core_.universityChoosers);
    ComboBox8->setEnabled(core_.universityChoosers);
}

} // namespace folio
