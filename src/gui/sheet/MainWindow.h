#pragma once
// MainWindow, caption "Main": the character sheet. Every control shows one field of the Sheet (the
// sheet's field list names the control of each) and is redrawn from it whenever the sheet tells
// its observers that it changed; the window keeps no value of its own. User input goes into the
// sheet through guarded commands.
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
//   and at the bottom right EditCatalogsButton "Edit Catalogs..." (the catalog editor),
//   CheckCatalogsButton "Check Catalogs..." (the catalog check) and Button7 "New" (Ctrl+N);
// - the tables StringGrid1 weapons, StringGrid2 skills, StringGrid3 gear;
// - the advantage list ListBox1; Label26/Edit9 total, Label28/Edit5 used, Label29/Edit10
//   remaining advantage points; the Edge panel Panel1 with Label36 "Edge(s)" and Edit15;
// - money and names: Label27/Edit11 starting cash, Label30/Edit6 used on gear, Label31/Edit7 used
//   on weapons, Label32/Edit12 remaining, Label38/Edit16 character's name, Label39/Edit17
//   player's name;
// - skill points: Label33/Edit13 total, Label34/Edit8 used, Label35/Edit14 remaining;
// - Edit19, hidden: the printer choice.
// The right-click menus PopupMenu1..PopupMenu7, which a form cannot hold, are made from a table
// in MainWindow.cpp, as are the commands of the menus' entries and of the buttons.
//
// The menu bar MenuBar holds every command, each running what its button or right-click entry
// runs: File (New, New Window, Load..., Recent Characters, Save As..., Print..., PDF..., Copy as
// Text, Copy as Markdown, Save as Text..., Save as Markdown..., Quit), Edit (Undo, Redo),
// Character (the purchases, Skill Packages..., Mode..., and below them the right-click commands
// of the list or table that has the focus), Catalogs (Check Catalogs..., Edit Catalogs...) and
// Help (About). Shift+F10 opens the right-click menu of the list or table that has the focus, as
// the Menu key does.
#include "core/base/InfoText.h"
#include "gui/base/FormBase.h"
#include "gui/base/WindowRoles.h"
#include "ui_MainWindow.h"

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace folio {

class Catalogs;
class CharacterDocument;
class GridModel;

class MainWindow : public FormBase, public Ui::Form1 {
    Q_OBJECT
public:
    MainWindow(CharacterDocument& document, Catalogs& catalogs, const WindowRoles& roles);
    ~MainWindow() override;

    // The tables' models.
    GridModel* weaponModel;
    GridModel* skillModel;
    GridModel* gearModel;

    // The menu that a right click on `control` opens in the current mode (nullptr: none).
    QMenu* popupMenuFor(const QWidget* control) const;

    // The menu bar's actions of the character's commands, with their keys: New, New Window,
    // Load..., Save As..., Print... and Quit. Added to another window, their keys work there too.
    QList<QAction*> characterActions() const;

    // Creation step: the table titles and widths are there from the start.
    void initialize() override;
    // Activation: column titles and widths, the weapon table's hint, recalculateTotals.
    void activate() override;

    // Writes the column titles of the three tables into their title rows and sets the widths.
    void writeTableTitles();

    // Shows every field as the sheet holds it, and the title.
    void showSheet();
    // "Main", or the character's file name, marked while the sheet changed since the file.
    void showTitle();

public slots:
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
    void buildMenuBar();
    // The Character menu as it opens: the entries of the mode, then the focused list's commands.
    void showCharacterMenu();
    void dropListCommands();
    void showRecentCharacters();
    // The list, table or group with a right-click menu that holds the keyboard focus, if any.
    QWidget* focusedListControl() const;
    static QString listTitle(const QWidget* control);
    void showPopupOfFocus();
    void connectControls();
    void showPopup(QWidget* control, const QPoint& pos);
    void tableCurrentChanged(GridModel* model, const QModelIndex& current);
    void textTyped(QLineEdit* edit);
    void showWeaponHint();

    // What the commands of the menus and buttons do besides the core's own routines.
    void open(WindowRole role) const;
    // A purchase dialog opened; the totals follow.
    void openPurchase(WindowRole role) const;
    // The Info box shown with the focus, then the catalog command's message in it.
    void showCatalogInfo(InfoText (*info)(const Sheet&, Catalogs&)) const;
    // Shows a command's message in the Info box, with the focus / leaving the focus where it is;
    // no message: nothing.
    void showInfo(const InfoText& text) const;
    void tellInfo(const InfoText& text) const;
    void showAbout() const;
    void newCharacter();

    CharacterDocument& document_;
    Catalogs& catalogs_;
    // The control of each field of the sheet's field list, in its order.
    std::vector<QWidget*> fieldControls_;
    std::shared_ptr<bool> alive_;
    // A command of the menu bar and the button or right-click entry it gives in each mode.
    struct BarCommand {
        QAction* action;
        const char* creation;
        const char* evolution;
    };
    std::vector<BarCommand> barEntries_;
    QMenu* characterMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::vector<QAction*> listCommands_; // in the Character menu while it is open
    QAction* listSection_ = nullptr;
    bool syncing_ = false;
};

} // namespace folio
