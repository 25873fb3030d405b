#pragma once
// SkillPackagesDialog, caption "Skill Packages": the training packages window. It shows one of two panels,
// chosen by the race priority: the four fixed Clan packages, or the Inner Sphere package built
// from a training type, an MOS and eight chosen skills. The rules are in SkillPackages; the window
// hands the user's choices to it and shows its state.
//
// Controls (SkillPackagesDialog.ui). The Clan panel GroupBox5 "Clan": RadioButton32, 31, 30, 29 (the packages
// in kClanPackages order) and Button6 "Take" (Button1Click). The Inner Sphere panel GroupBox2 "InnerSphere":
// GroupBox1 "Training Type" with RadioButton1..4; GroupBox6 "MOS" with RadioButton5..10; Label9 "Skill
// Level", the heading of the levels Label1..8 that the training type gives the skills chosen in the editable
// ComboBox1..8 (ComboBox7 and 8 only under a University type); Cost, the package cost; Button2 "Take".
#include "core/catalog/SkillCost.h"
#include "core/packages/Packages.h"
#include "gui/base/FormBase.h"
#include "ui_SkillPackagesDialog.h"

#include <array>
#include <cstdint>

namespace folio {

class SkillPackagesDialog : public FormBase, public Ui::Form10 {
    Q_OBJECT
public:
    SkillPackagesDialog(Sheet& sheet, Catalogs& catalogs, const WindowRoles& roles);

    SkillPackages& core() noexcept { return core_; }

    // The skill cost rule, carried by this window for the skill dialogs.
    static std::int64_t skillCost(int level, int freeLevel) noexcept
    {
        return folio::skillCost(level, freeLevel);
    }

    // Start-up: reads the skill catalog, sets the panel and fills the choosers' item lists (the
    // only time they are filled). A missing "Skills.Dat" leaves the lists empty for the run.
    void initialize() override;
    // Each activation: the panel follows the race priority and the skill catalog is read again.
    void activate() override;

public slots:
    void Button1Click(); // Clan "Take"
    void Button2Click(); // Inner Sphere "Take"
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();

    // The window opens at the size of the panel it shows: the panel follows the race first.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void readCatalog(bool fillChoosers);
    void chooseTrainingType(int index);
    void showState();
    void focusTake();

    SkillPackages core_;
    std::array<QRadioButton*, 4> clanButtons_;   // in kClanPackages order
    std::array<QRadioButton*, 6> mosButtons_;    // in kMosRules order
    std::array<QComboBox*, kChoosers> choosers_; // ComboBox1 .. ComboBox8
    std::array<QLabel*, kChoosers> levels_;      // Label1 .. Label8
    bool focusPending_ = false;
};

} // namespace folio
