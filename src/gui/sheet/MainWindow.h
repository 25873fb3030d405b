#pragma once
// MainWindow, caption "Main": the character sheet. Every control shows one field of the Sheet and is
// redrawn from it whenever the sheet tells its observers that it changed; the window keeps no
// value of its own. User input goes into the sheet through guarded commands.
//
// Controls (MainWindow.ui):
// - group "Basic" GroupBox1 (creation mode): the captions Label1..5, the priorities SpinEdit1..5,
//   race, pools and class Label6..10, RadioButton1 "Standard" and RadioButton2 "10 Point System",
//   Label37 "Points Used" and Edit20;
// - group "Advancement Points" GroupBox4 (evolution mode, in the same place): Label42 and
//   SpinEdit11, the total; Label40 and Edit21, used; Label41 and Edit22, left;
// - group "Attributes" GroupBox2: captions Label11..15, SpinEdit6..10, the race modifiers
//   Label16..20, Label21 "OVER THE LIMIT";
// - group "Charactersitics" GroupBox3: Label22..25 and Edit1..4;
// - Button2 "Print", Button1 "Save", Button3 "Load", Button4 "Quit", Button5 "About", Button6 "Mode",
//   and at the bottom right Button7 "New" (Ctrl+N);
// - the tables StringGrid1 weapons, StringGrid2 skills, StringGrid3 gear;
// - the advantage list ListBox1; Label26/Edit9 total, Label28/Edit5 used, Label29/Edit10
//   remaining advantage points; the Edge panel Panel1 with Label36 "Edge(s)" and Edit15;
// - money and names: Label27/Edit11 starting cash, Label30/Edit6 used on gear, Label31/Edit7 used
//   on weapons, Label32/Edit12 remaining, Label38/Edit16 character's name, Label39/Edit17
//   player's name;
// - skill points: Label33/Edit13 total, Label34/Edit8 used, Label35/Edit14 remaining;
// - Edit19, hidden: the printer choice.
// The right-click menus, which a form cannot hold, are made in the constructor.
#include "core/base/InfoText.h"
#include "gui/base/FormBase.h"
#include "ui_MainWindow.h"

#include <memory>

class QAction;
class QMenu;

namespace folio {

class GridModel;

class MainWindow : public FormBase, public Ui::Form1 {
    Q_OBJECT
public:
    explicit MainWindow(Windows& windows);
    ~MainWindow() override;

    // The tables' models.
    GridModel* weaponModel;
    GridModel* skillModel;
    GridModel* gearModel;

    // ---- Right-click menus ----
    QMenu* PopupMenu1; // advantage list, creation mode
    QAction *Add1, *Remove1, *ClearAll1, *Info1;
    QMenu* PopupMenu2; // gear table
    QAction *Add2, *Remove2, *Clear1, *Info2;
    QMenu* PopupMenu3; // weapon table
    QAction *Add3, *Remove3, *Info3, *Clear2, *Sort1;
    QMenu* PopupMenu4; // skill table, creation mode
    QAction *Add4, *Delete1, *Clear3, *Info4, *EDit18, *AddPackage1;
    QMenu* PopupMenu5; // skill table, evolution mode
    QAction* NewSkill1;
    QMenu* SkillLevelUp1;
    QAction *SkillandAp1, *S1, *OnlyAdvancmentPoints1, *info1, *EditASP1;
    QMenu* PopupMenu6; // advantage list, evolution mode
    QAction *MoreEdge1, *NewAdvantage1;
    QMenu* PopupMenu7; // attributes group, evolution mode
    QAction *IncreaseBuild1, *IncreaseReflexes1, *IncreaseIntuition1, *IncreaseLearn1, *IncraseCharisma1;

    // The menu that a right click on `control` opens in the current mode (nullptr: none).
    QMenu* popupMenuFor(const QWidget* control) const;

    // Creation step: the table titles and widths are there from the start.
    void initialize() override;
    // Activation: column titles and widths, the weapon table's hint, recalculateTotals.
    void activate() override;

    // Writes the column titles of the three tables into their title rows and sets the widths.
    void SetTableTitles();

    // Shows every field as the sheet holds it.
    void UpdateFromSheet();

    // "Load" reads the four catalogs again after showing the Load dialog, in the order
    // advantages, gear, weapons, skills; each replaces its table's content, and the dialogs show
    // the new content. A catalog that cannot be read stops there ("File not found"): the ones
    // after it are not read.
    void reloadCatalogsForLoad();

public slots:
    // Buttons
    void Button1Click(); // "Save"
    void Button2Click(); // "Print"
    void Button3Click(); // "Load"
    void Button4Click(); // "Quit"
    void Button5Click(); // "About"
    void Button6Click(); // "Mode"
    void Button7Click(); // "New": a fresh character, once a changed one was saved or let go

    // Advantage list
    void Add1Click();
    void Remove1Click();
    void ClearAll1Click();
    void Info1Click();
    // Gear table
    void Add2Click();
    void Remove2Click();
    void Clear1Click();
    void Info2Click();
    // Weapon table
    void Add3Click();
    void Remove3Click();
    void Info3Click();
    void Clear2Click();
    void Sort1Click();
    // Skill table
    void Add4Click();
    void Delete1Click();
    void Clear3Click();
    void Info4Click();
    void EDit18Click();
    void AddPackage1Click();
    // Evolution menus
    void NewSkill1Click();
    void SkillandAp1Click();
    void S1Click();
    void OnlyAdvancmentPoints1Click();
    void EditASP1Click();
    void MoreEdge1Click();
    void IncreaseBuild1Click();
    void IncreaseReflexes1Click();
    void IncreaseIntuition1Click();
    void IncreaseLearn1Click();
    void IncraseCharisma1Click();

    // Table clicks
    void StringGrid1Click();
    void StringGrid2Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // How the controls follow the window when it grows beyond the form's size.
    void followGrowth();
    void bindControls();
    void buildMenus();
    void connectControls();
    void showPopup(QWidget* control, const QPoint& pos);
    void syncTable(QTableView* view, GridModel* model);
    void syncAdvantageList();
    void tableCurrentChanged(GridModel* model, const QModelIndex& current);
    void textTyped(QLineEdit* edit);
    void showWeaponHint();
    // Shows a command's message in the Info box, with the focus; no message: nothing.
    void showInfo(const InfoText& text);

    std::shared_ptr<bool> alive_;
    bool syncing_ = false;
};

} // namespace folio
