#pragma once
// TForm1, caption "Main": the character sheet. Every control shows one field of the Sheet and is
// redrawn from it whenever the sheet tells its observers that it changed; the window keeps no
// value of its own. User input goes into the sheet through guarded commands.
#include "app/FormBase.h"
#include "sheet/InfoText.h"

#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace folio {

class QtGridModel;
class QtIntField;

class TForm1 : public FormBase {
    Q_OBJECT
public:
    explicit TForm1(Windows& windows);
    ~TForm1() override;

    // ---- Group "Basic" (creation mode) ----
    QGroupBox* GroupBox1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;          // captions
    QtIntField *SpinEdit1, *SpinEdit2, *SpinEdit3, *SpinEdit4, *SpinEdit5; // priorities
    QLabel *Label6, *Label7, *Label8, *Label9, *Label10;         // race, pools, class
    QRadioButton *RadioButton1, *RadioButton2;                   // "Standard", "10 Point System"
    QLabel* Label37;                                             // "Points Used"
    QLineEdit* Edit20;                                           // points used

    // ---- Group "Advancement Points" (evolution mode) ----
    QGroupBox* GroupBox4;
    QLabel *Label42, *Label40, *Label41;
    QtIntField* SpinEdit11; // total
    QLineEdit* Edit21;      // used
    QLineEdit* Edit22;      // left

    // ---- Group "Attributes" ----
    QGroupBox* GroupBox2;
    QLabel *Label11, *Label12, *Label13, *Label14, *Label15;          // captions
    QtIntField *SpinEdit6, *SpinEdit7, *SpinEdit8, *SpinEdit9, *SpinEdit10;
    QLabel *Label16, *Label17, *Label18, *Label19, *Label20;          // race modifiers
    QLabel* Label21;                                                  // "OVER THE LIMIT"

    // ---- Group "Charactersitics" ----
    QGroupBox* GroupBox3;
    QLabel *Label22, *Label23, *Label24, *Label25;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;

    // ---- Buttons ----
    QPushButton* Button2; // "Print"
    QPushButton* Button1; // "Save"
    QPushButton* Button3; // "Load"
    QPushButton* Button4; // "Quit"
    QPushButton* Button5; // "About"
    QPushButton* Button6; // "Mode"

    // ---- Tables ----
    QTableView* StringGrid1; // weapons
    QTableView* StringGrid2; // skills
    QTableView* StringGrid3; // gear
    QtGridModel* weaponModel;
    QtGridModel* skillModel;
    QtGridModel* gearModel;

    // ---- Advantages and Edge ----
    QListWidget* ListBox1;
    QLabel *Label26, *Label28, *Label29;
    QLineEdit *Edit9, *Edit5, *Edit10;
    QFrame* Panel1;
    QLabel* Label36;
    QLineEdit* Edit15;

    // ---- Money and names ----
    QLabel *Label27, *Label30, *Label31, *Label32, *Label38, *Label39;
    QLineEdit *Edit11, *Edit6, *Edit7, *Edit12, *Edit16, *Edit17;

    // ---- Skill points ----
    QLabel *Label33, *Label34, *Label35;
    QLineEdit *Edit13, *Edit8, *Edit14;

    // ---- Hidden ----
    QLineEdit* Edit19; // printer choice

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
    void FormCreate() override;
    // Activation: column titles and widths, the weapon table's hint, Calctotals.
    void FormActivate() override;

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
    void buildControls();
    void buildMenus();
    void connectControls();
    void showPopup(QWidget* control, const QPoint& pos);
    void syncTable(QTableView* view, QtGridModel* model);
    void syncAdvantageList();
    void tableCurrentChanged(QtGridModel* model, const QModelIndex& current);
    void textTyped(QLineEdit* edit);
    void showWeaponHint();
    // Shows a command's message in the Info box, with the focus; no message: nothing.
    void showInfo(const InfoText& text);

    std::shared_ptr<bool> alive_;
    bool syncing_ = false;
};

} // namespace folio
