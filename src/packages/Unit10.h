#pragma once
// TForm10, caption "Skill Packages": the training packages window. It shows one of two panels,
// chosen by the race priority: the four fixed Clan packages, or the Inner Sphere package built
// from a training type, an MOS and eight chosen skills. The rules are in SkillPackages; the window
// hands the user's choices to it and shows its state.
#include "app/FormBase.h"
#include "catalog/SkillCost.h"
#include "packages/Packages.h"

#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace folio {

class TForm10 : public FormBase {
    Q_OBJECT
public:
    explicit TForm10(Windows& windows);

    // ---- Clan panel ----
    QGroupBox* GroupBox5;        // "Clan"
    QRadioButton* RadioButton32; // "Primary Clan Warrior           20"
    QRadioButton* RadioButton31; // "Secondary Clan Warrior     12"
    QRadioButton* RadioButton30; // "Clan Pilot                            16"
    QRadioButton* RadioButton29; // "Clan Elemental                   16"
    QPushButton* Button6;        // "Take": Button1Click

    // ---- Inner Sphere panel ----
    QGroupBox* GroupBox2;        // "InnerSphere"
    QGroupBox* GroupBox1;        // "Training Type"
    QRadioButton* RadioButton1;  // "Basic Academy"
    QRadioButton* RadioButton2;  // "Advanced Academy"
    QRadioButton* RadioButton3;  // "Basic University"
    QRadioButton* RadioButton4;  // "Advanced University"
    QGroupBox* GroupBox6;        // "MOS"
    QRadioButton* RadioButton5;  // "AeroSpace Pilot"
    QRadioButton* RadioButton6;  // "IronStrider"
    QRadioButton* RadioButton7;  // "Cavalry"
    QRadioButton* RadioButton8;  // "Infantry"
    QRadioButton* RadioButton9;  // "Recon"
    QRadioButton* RadioButton10; // "Technition"
    // The skill choosers, editable; ComboBox7 and ComboBox8 only under a University type.
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox6, *ComboBox7, *ComboBox8;
    // The level that the training type gives each chooser's skill.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QLabel* Label9;              // "Skill Level", the level column's heading
    QLabel* Cost;                // "Cost:9"
    QPushButton* Button2;        // "Take"

    SkillPackages& core() noexcept { return core_; }

    // The skill cost rule, carried by this window for the skill dialogs.
    static std::int64_t SkillCost(int level, int freeLevel) noexcept { return folio::SkillCost(level, freeLevel); }

    // Start-up: reads the skill catalog, sets the panel and fills the choosers' item lists (the
    // only time they are filled). A missing "Skills.Dat" leaves the lists empty for the run.
    void FormCreate() override;
    // Each activation: the panel follows the race priority and the skill catalog is read again.
    void FormActivate() override;

public slots:
    void Button1Click(); // Clan "Take"
    void Button2Click(); // Inner Sphere "Take"
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void readCatalog(bool fillChoosers);
    void chooseTrainingType(int index);
    void showState();
    void focusTake();

    SkillPackages core_;
    std::array<QRadioButton*, 4> clanButtons_;      // in kClanPackages order
    std::array<QRadioButton*, 6> mosButtons_;       // in kMosRules order
    std::array<QComboBox*, kChoosers> choosers_;    // ComboBox1 .. ComboBox8
    std::array<QLabel*, kChoosers> levels_;         // Label1 .. Label8
    bool focusPending_ = false;
};

} // namespace folio
