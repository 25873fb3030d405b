// The catalog dialogs as the user drives them: activation reads the catalog, the name lists and
// the weapon table show it, and "Add" / "Save" change the sheet shown in the main window.
#include "CatalogTestSupport.h"

#include "core/catalog/CatalogReader.h"
#include "UiTestSupport.h"

#include "core/base/Text.h"
#include "gui/base/InfoBox.h"
#include "gui/base/IntSpinBox.h"
#include "gui/catalog/AdvantageDialog.h"
#include "gui/catalog/CatalogViews.h"
#include "gui/catalog/EditSkillDialog.h"
#include "gui/catalog/GearDialog.h"
#include "gui/catalog/SkillDialog.h"
#include "gui/catalog/WeaponDialog.h"
#include "gui/packages/SkillPackagesDialog.h"
#include "gui/persistence/LoadDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <string>
#include <vector>

namespace folio::test {
namespace {

// A program started in a working directory that holds the test catalogs.
class DialogTest : public ProgramTest {
protected:
    // Shows a dialog with the focus and lets it become the active window, as the menu commands do.
    void open(FormBase* form)
    {
        form->showFocused();
        QApplication::processEvents();
    }

    static QStringList names(const QListView* list)
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->index(r, 0).data().toString();
        return out;
    }

    static void select(QListView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }

    static void click(const QWidget* form, const char* button)
    {
        control<QPushButton>(form, button)->click();
    }

    // Ticks or unticks an entry of a code list as a click on its box does.
    static void tick(QListWidget* codes, const char* code, bool on)
    {
        const auto found = codes->findItems(QString::fromLatin1(code), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << code;
        found.front()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    QString text(const char* mainControl) const { return ctl<QLineEdit>(mainControl)->text(); }

    std::vector<std::string> gearRows() const
    {
        std::vector<std::string> rows;
        const Grid& g = windows->sheet.gear;
        for (int r = 1; r < g.rowCount(); ++r)
            rows.push_back(g.cell(0, r) + " x " + g.cell(1, r));
        return rows;
    }

    CatalogDirectory catalogs; // made before the windows, removed after them
};

TEST_F(DialogTest, AdvantageDialogBuysAgainstTheAdvantagePoints)
{
    AdvantageDialog& dlg = *windows->advantageDialog;
    open(&dlg);
    EXPECT_EQ(QApplication::activeWindow(), &dlg);
    // Sorted byte by byte: capitals first.
    EXPECT_EQ(names(dlg.ListBox1),
              (QStringList{"Broken Ledger", "Exceptional Build", "ExtraEdge", "Keen Senses", "extraedge"}));
    EXPECT_FALSE(dlg.CheckBox1->isVisible());

    click(&dlg, "Button1"); // nothing selected
    EXPECT_TRUE(windows->sheet.advantages.empty());

    select(dlg.ListBox1, 2);
    EXPECT_EQ(dlg.Memo1->toPlainText(), QStringLiteral("One more point of Edge."));
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("1"));
    click(&dlg, "Button1");
    click(&dlg, "Button1");
    select(dlg.ListBox1, 4); // "extraedge": charged, but no Edge
    click(&dlg, "Button1");
    select(dlg.ListBox1, 1); // "Exceptional Build", cost 2
    click(&dlg, "Button1");

    auto* list = ctl<QListView>("ListBox1");
    ASSERT_EQ(list->model()->rowCount(), 4);
    EXPECT_EQ(list->model()->index(3, 0).data().toString(), QStringLiteral("Exceptional Build"));
    EXPECT_EQ(text("Edit15"), QStringLiteral("3"));  // Edge 1 + 2
    EXPECT_EQ(text("Edit5"), QStringLiteral("5"));   // 1 + 1 + 1 + 2
    EXPECT_EQ(text("Edit10"), QStringLiteral("-4")); // total 1
    EXPECT_TRUE(hasRedBackground(ctl<QLabel>("Label29")));

    // The Exceptional advantage lifts Build's bound to 7.
    auto* build = ctl<QSpinBox>("SpinEdit6");
    typeInto(build, QStringLiteral("7"));
    leave(build);
    EXPECT_EQ(windows->sheet.build.value(), 7);
    // The selection stays for another purchase.
    EXPECT_EQ(dlg.ListBox1->currentIndex().row(), 1);
}

TEST_F(DialogTest, AdvantageWithAnUnreadableCostChangesNothing)
{
    AdvantageDialog& dlg = *windows->advantageDialog;
    open(&dlg);
    select(dlg.ListBox1, 0); // "Broken Ledger", cost "two"
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("two"));
    ErrorRecorder errors;
    click(&dlg, "Button1");
    EXPECT_EQ(errors.messages, std::vector<std::string>{"'two' is not a valid integer value"});
    EXPECT_TRUE(windows->sheet.advantages.empty());
    EXPECT_EQ(ctl<QListView>("ListBox1")->model()->rowCount(), 0);
    EXPECT_EQ(text("Edit5"), QStringLiteral("0"));
}

TEST_F(DialogTest, AdvantageInEvolutionModeNeedsTenPointsUnlessAwarded)
{
    struct Case {
        int pointsLeft;
        bool awarded;
        bool bought;
        const char* pointsUsed;      // Edit5
        const char* advancementUsed; // Edit21
    };
    const Case cases[] = {
        {9, false, false, "0", "0"},
        {9, true, true, "0", "0"},
        {10, false, true, "1", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pointsLeft << (c.awarded ? " awarded" : ""));
        windows = createWindows();
        main = windows->mainWindow.get();
        main->show();
        Sheet& s = windows->sheet;
        guarded(s, [&] {
            s.setMode(Mode::Evolution);
            s.advancementTotal.set(c.pointsLeft);
        });
        AdvantageDialog& dlg = *windows->advantageDialog;
        open(&dlg);
        ASSERT_TRUE(dlg.CheckBox1->isVisible());
        dlg.CheckBox1->setChecked(c.awarded);
        select(dlg.ListBox1, 3); // "Keen Senses", cost 1
        click(&dlg, "Button1");

        EXPECT_EQ(s.advantages.size(), c.bought ? 1u : 0u);
        EXPECT_EQ(text("Edit5"), QString::fromLatin1(c.pointsUsed));
        EXPECT_EQ(text("Edit21"), QString::fromLatin1(c.advancementUsed));
        InfoBox& info = *windows->infoBox;
        EXPECT_EQ(info.isVisible(), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(info.text(), "You Need 10 points");
        }
    }
}

TEST_F(DialogTest, GearDialogCountsPiecesAndHonoursTheAvailabilityCodes)
{
    GearDialog& dlg = *windows->gearDialog;
    open(&dlg);
    ASSERT_EQ(names(dlg.ListBox1),
              (QStringList{"Custom Helmet", "Field Radio", "Med Kit", "Odd Relic", "Rope, 20 m"}));
    ASSERT_EQ(dlg.CheckListBox1->count(), 17);
    EXPECT_EQ(dlg.CheckListBox1->item(0)->text(), QStringLiteral("1/A"));
    EXPECT_EQ(dlg.CheckListBox1->item(16)->text(), QStringLiteral("Custom"));
    EXPECT_TRUE(dlg.CheckBox1->isChecked());
    EXPECT_FALSE(dlg.Label2->isVisible());
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("ITEM NOT AVAILABLE"));

    // With only "3/B" ticked: the rope (3/B) and the med kit ("3/b") can be bought, the radio (2/B)
    // cannot until its code is ticked.
    tick(dlg.CheckListBox1, "3/B", true);
    select(dlg.ListBox1, 4);
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("15"));
    EXPECT_EQ(dlg.Memo1->toPlainText(), QStringLiteral("Braided climbing rope."));
    for (int i = 0; i < 3; ++i)
        click(&dlg, "Button1");
    select(dlg.ListBox1, 2);
    EXPECT_FALSE(dlg.Label2->isVisible());
    click(&dlg, "Button1");
    select(dlg.ListBox1, 1);
    EXPECT_TRUE(dlg.Label2->isVisible());
    click(&dlg, "Button1"); // refused
    EXPECT_EQ(gearRows(), (std::vector<std::string>{"3 x Rope, 20 m", "1 x Med Kit"}));
    EXPECT_EQ(text("Edit6"), QStringLiteral("85")); // 3 x 15 + 40

    tick(dlg.CheckListBox1, "2/B", true); // the warning goes at once
    EXPECT_FALSE(dlg.Label2->isVisible());
    click(&dlg, "Button1");
    tick(dlg.CheckListBox1, "2/B", false);
    EXPECT_TRUE(dlg.Label2->isVisible());
    EXPECT_EQ(gearRows().size(), 3u);
    EXPECT_EQ(text("Edit6"), QStringLiteral("205"));

    // An unlisted code shows no warning; unticking the verify box clears it.
    select(dlg.ListBox1, 1);
    EXPECT_TRUE(dlg.Label2->isVisible());
    select(dlg.ListBox1, 3);
    EXPECT_FALSE(dlg.Label2->isVisible());
    select(dlg.ListBox1, 1);
    dlg.CheckBox1->setChecked(false);
    EXPECT_FALSE(dlg.Label2->isVisible());
    EXPECT_TRUE(dlg.CheckListBox1->isEnabled()); // the gear dialog leaves its code list enabled
    select(dlg.ListBox1, 0);                     // "Custom", not ticked: buyable only while not verifying
    click(&dlg, "Button1");
    dlg.CheckBox1->setChecked(true);
    EXPECT_TRUE(dlg.Label2->isVisible());

    // Activation again: the ticks stay; the selection goes, and with it what it showed.
    dlg.activate();
    EXPECT_FALSE(dlg.ListBox1->currentIndex().isValid());
    EXPECT_FALSE(dlg.Label2->isVisible());
    EXPECT_EQ(dlg.Memo1->toPlainText(), QString());
    EXPECT_EQ(dlg.CheckListBox1->item(6)->checkState(), Qt::Checked);
    EXPECT_EQ(windows->sheet.gear.cell(1, 4), "Custom Helmet");
}

TEST_F(DialogTest, ADialogOpenedAgainShowsNothingOfAnEarlierItem)
{
    // An item chosen, the dialog closed, the catalogs read again meanwhile (as "Load" does): the
    // dialog opened again shows no description, cost or warning, and "Add" buys nothing.
    GearDialog& dlg = *windows->gearDialog;
    open(&dlg);
    select(dlg.ListBox1, 1); // "Field Radio", 2/B: not available with nothing ticked
    ASSERT_TRUE(dlg.Label2->isVisible());
    ASSERT_FALSE(dlg.Edit1->text().isEmpty());
    dlg.hide();
    reloadAllCatalogs(windows->catalogs);
    open(&dlg);
    EXPECT_FALSE(dlg.ListBox1->selectionModel()->hasSelection());
    EXPECT_EQ(dlg.Memo1->toPlainText(), QString());
    EXPECT_EQ(dlg.Edit1->text(), QString());
    EXPECT_FALSE(dlg.Label2->isVisible());
    click(&dlg, "Button1");
    EXPECT_TRUE(windows->sheet.gear.isEmpty());
}

TEST_F(DialogTest, WeaponDialogBuysTheCurrentRowAndSortsUnderItsTitles)
{
    WeaponDialog& dlg = *windows->weaponDialog;
    open(&dlg);
    QTableView* table = dlg.StringGrid1;
    const QStringList titles{"Weapon", "Skill", "Dmg", "Sht", "Med", "Lng", "Ammo", "Avail", "Cost", "Disc"};
    auto column = [&](int col) {
        QStringList out;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            out << table->model()->index(r, col).data().toString();
        return out;
    };
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(table->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
    }
    expectColumnsFit(table); // the ranges "10", "20", "30" among them
    EXPECT_EQ(column(0), (QStringList{"Arc Lance", "Pulse Rifle", "Hand Cannon"})); // file order
    EXPECT_EQ(table->currentIndex().row(), 0);
    // No code ticked: the first weapon (3/B) is not available, and "Add" buys nothing.
    EXPECT_TRUE(dlg.Label1->isVisible());
    click(&dlg, "Button1");
    EXPECT_TRUE(windows->sheet.weapons.isEmpty());

    tick(dlg.CheckListBox1, "3/B", true);
    EXPECT_FALSE(dlg.Label1->isVisible());
    click(&dlg, "Button1"); // the first weapon, without a click on it
    EXPECT_EQ(windows->sheet.weapons.row(1), (Grid::Row{"Arc Lance", "Blades", "4", "1", "2", "3", "-", "3/B",
                                                        "35", "A long charged blade."}));

    dlg.CheckBox1->setChecked(false);
    EXPECT_FALSE(dlg.CheckListBox1->isEnabled());
    table->setCurrentIndex(table->model()->index(1, 8)); // the rifle's cost
    EXPECT_EQ(dlg.Memo1->toPlainText(), QStringLiteral("Standard issue rifle."));
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("100"));
    click(&dlg, "Button1");
    click(&dlg, "Button1");
    EXPECT_EQ(windows->sheet.weapons.rowCount(), 4);
    EXPECT_EQ(windows->sheet.weapons.row(2), windows->sheet.weapons.row(3));
    EXPECT_EQ(text("Edit7"), QStringLiteral("235"));

    // Sort by the cost column: costs compare as text, the titles stay on top, the current cell
    // stays where it was and now stands on another weapon.
    click(&dlg, "Button3");
    EXPECT_EQ(column(8), (QStringList{"100", "20", "35"}));
    EXPECT_EQ(column(0), (QStringList{"Pulse Rifle", "Hand Cannon", "Arc Lance"}));
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Weapon"));
    EXPECT_FALSE(dlg.Gauge1->isVisible());
    EXPECT_EQ(dlg.Gauge1->orientation(), Qt::Vertical);
    EXPECT_EQ(table->currentIndex(), table->model()->index(1, 8));
    // Description, cost and code follow the weapon now in the current cell, the one "Add" buys.
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("20"));
    EXPECT_EQ(dlg.Memo1->toPlainText(), QString::fromStdString(windows->catalogs.weapons.cell(9, 2)));
    EXPECT_EQ(dlg.AvailabilityNote->text(), QStringLiteral("Availability: ") +
                                                QString::fromStdString(windows->catalogs.weapons.cell(7, 2)));
    click(&dlg, "Button1");
    EXPECT_EQ(windows->sheet.weapons.cell(0, 4), "Hand Cannon");

    dlg.activate(); // the file's order again
    EXPECT_EQ(column(0), (QStringList{"Arc Lance", "Pulse Rifle", "Hand Cannon"}));
    EXPECT_EQ(table->currentIndex().row(), 0);
}

// The gear and weapon dialogs name the selected item's code, and the entry to tick while the item
// is not available.
TEST_F(DialogTest, PurchaseDialogsNameTheCodeToTick)
{
    GearDialog& gear = *windows->gearDialog;
    open(&gear);
    EXPECT_EQ(gear.AvailabilityNote->text(), QString());
    select(gear.ListBox1, 1); // the radio, 2/B
    EXPECT_TRUE(gear.Label2->isVisible());
    EXPECT_EQ(gear.AvailabilityNote->text(),
              QStringLiteral("Availability: 2/B - not ticked: tick 2/B to buy it"));
    EXPECT_TRUE(gear.AvailabilityNote->isVisible());
    tick(gear.CheckListBox1, "2/B", true);
    EXPECT_EQ(gear.AvailabilityNote->text(), QStringLiteral("Availability: 2/B"));

    WeaponDialog& weapons = *windows->weaponDialog;
    open(&weapons);
    EXPECT_TRUE(weapons.Label1->isVisible()); // the first weapon, 3/B
    EXPECT_EQ(weapons.AvailabilityNote->text(),
              QStringLiteral("Availability: 3/B - not ticked: tick 3/B to buy it"));
    EXPECT_TRUE(weapons.AvailabilityNote->isVisible());
}

// A name-list dialog never describes an entry "Add" would not take: a selection dropped by the user
// or by an activation (as after the message window closes) clears what it showed.
TEST_F(DialogTest, NameListDialogsClearWhatADroppedSelectionShowed)
{
    SkillDialog& dlg = *windows->skillDialog;
    open(&dlg);
    select(dlg.ListBox1, 0);
    ASSERT_FALSE(dlg.Memo1->toPlainText().isEmpty());
    dlg.ListBox1->selectionModel()->clearSelection(); // Ctrl+click on the selected name
    EXPECT_EQ(dlg.Memo1->toPlainText(), QString());
    EXPECT_EQ(dlg.Edit2->text(), QString());

    select(dlg.ListBox1, 0);
    ASSERT_FALSE(dlg.Memo1->toPlainText().isEmpty());
    open(windows->infoBox.get());
    open(&dlg);
    EXPECT_FALSE(dlg.ListBox1->selectionModel()->hasSelection());
    EXPECT_EQ(dlg.Memo1->toPlainText(), QString());
    click(&dlg, "Button1");
    EXPECT_TRUE(windows->sheet.skills.isEmpty());

    AdvantageDialog& advantages = *windows->advantageDialog;
    open(&advantages);
    select(advantages.ListBox1, 0);
    ASSERT_FALSE(advantages.Memo1->toPlainText().isEmpty());
    open(windows->infoBox.get());
    open(&advantages);
    EXPECT_EQ(advantages.Memo1->toPlainText(), QString());
    EXPECT_EQ(advantages.Edit1->text(), QString());
}

// The filter box narrows a name list to the names containing its text in any letter case; the
// selection and "Add" work on what is shown, and each activation empties the box.
TEST_F(DialogTest, FilterNarrowsANameListAndAddTakesWhatIsShown)
{
    GearDialog& gear = *windows->gearDialog;
    open(&gear);
    gear.CheckBox1->setChecked(false);
    auto shown = [&] {
        QStringList out;
        for (int r = 0; r < gear.ListBox1->model()->rowCount(); ++r)
            if (!gear.ListBox1->isRowHidden(r))
                out << gear.ListBox1->model()->index(r, 0).data().toString();
        return out;
    };
    gear.FilterEdit->setText(QStringLiteral("I"));
    EXPECT_EQ(shown(), (QStringList{"Field Radio", "Med Kit", "Odd Relic"}));
    select(gear.ListBox1, 1);
    EXPECT_EQ(gear.Memo1->toPlainText().isEmpty(), false);
    click(&gear, "Button1");
    EXPECT_EQ(gearRows(), (std::vector<std::string>{"1 x Field Radio"}));

    gear.FilterEdit->setText(QStringLiteral("rope"));
    EXPECT_EQ(shown(), (QStringList{"Rope, 20 m"}));
    EXPECT_FALSE(gear.ListBox1->selectionModel()->hasSelection()); // the radio is hidden: dropped
    EXPECT_EQ(gear.Memo1->toPlainText(), QString());
    click(&gear, "Button1"); // nothing selected: nothing bought
    EXPECT_EQ(gearRows().size(), 1u);

    gear.FilterEdit->clear();
    EXPECT_EQ(shown().size(), 5);
    gear.FilterEdit->setText(QStringLiteral("kit"));
    open(windows->infoBox.get());
    open(&gear);
    EXPECT_EQ(gear.FilterEdit->text(), QString());
    EXPECT_EQ(shown().size(), 5);
}

TEST_F(DialogTest, FilterNarrowsTheWeaponTableAndAddBuysTheShownWeapon)
{
    WeaponDialog& dlg = *windows->weaponDialog;
    open(&dlg);
    dlg.CheckBox1->setChecked(false);
    QTableView* table = dlg.StringGrid1;
    dlg.FilterEdit->setText(QStringLiteral("CANNON"));
    EXPECT_TRUE(table->isRowHidden(0));
    EXPECT_TRUE(table->isRowHidden(1));
    EXPECT_FALSE(table->isRowHidden(2));
    EXPECT_EQ(table->currentIndex().row(), 2); // the current row moved onto the weapon shown
    EXPECT_EQ(dlg.Memo1->toPlainText(), QString::fromStdString(windows->catalogs.weapons.cell(9, 3)));
    click(&dlg, "Button1");
    EXPECT_EQ(windows->sheet.weapons.cell(0, 1), "Hand Cannon");

    dlg.FilterEdit->setText(QStringLiteral("no such weapon"));
    EXPECT_FALSE(dlg.Button1->isEnabled());
    EXPECT_EQ(dlg.Memo1->toPlainText(), QString());
    dlg.Button1Click();
    EXPECT_EQ(windows->sheet.weapons.rowCount(), 2); // still one weapon

    dlg.activate();
    EXPECT_EQ(dlg.FilterEdit->text(), QString());
    EXPECT_FALSE(table->isRowHidden(0));
    EXPECT_TRUE(dlg.Button1->isEnabled());
}

TEST_F(DialogTest, SkillDialogPricesTheLevelAndAddsWhatTheBoxesHold)
{
    SkillDialog& dlg = *windows->skillDialog;
    open(&dlg);
    EXPECT_EQ(names(dlg.ListBox1), (QStringList{"Climbing", "Gunnery", "Negotiation", "Tactics"}));
    EXPECT_EQ(dlg.Edit2->text(), QStringLiteral("Feild"));
    EXPECT_FALSE(dlg.CheckBox1->isVisible());

    struct Case {
        const char* level;
        const char* cost;
    };
    for (const Case& c : {Case{"1", "1"}, Case{"2", "3"}, Case{"3", "6"}, Case{"-2", "0"}, Case{"0", "0"}}) {
        SCOPED_TRACE(c.level);
        typeInto(dlg.SpinEdit1, QString::fromLatin1(c.level));
        leave(dlg.SpinEdit1);
        EXPECT_EQ(dlg.Edit1->text(), QString::fromLatin1(c.cost));
    }

    click(&dlg, "Button1"); // nothing selected: no row, nothing recomputed
    EXPECT_TRUE(windows->sheet.skills.isEmpty());

    select(dlg.ListBox1, 1);
    EXPECT_EQ(dlg.Memo1->toPlainText(), QStringLiteral("Aiming heavy guns."));
    EXPECT_EQ(dlg.Edit2->text(), QStringLiteral("Physical"));
    dlg.SpinEdit1->stepBy(3);
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("6"));
    typeInto(dlg.Edit1, QStringLiteral("5")); // the user's own price
    dlg.Memo1->setPlainText(QStringLiteral("Aiming heavy guns, \u20AC-rated."));
    click(&dlg, "Button1");
    EXPECT_EQ(windows->sheet.skills.row(1),
              (Grid::Row{"Gunnery", "3", "5", "14", "Physical", "Aiming heavy guns, \x80-rated.", "0", "0"}));
    EXPECT_EQ(text("Edit8"), QStringLiteral("5"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("11"));

    // A class in small letters is taken as it is and matches no characteristic.
    select(dlg.ListBox1, 0);
    click(&dlg, "Button1");
    EXPECT_EQ(windows->sheet.skills.cell(4, 2), "athletic");
}

TEST_F(DialogTest, SkillDialogInEvolutionModeLocksTheLevelAndNeedsTenPoints)
{
    Sheet& s = windows->sheet;
    SkillDialog& dlg = *windows->skillDialog;
    open(&dlg);
    typeInto(dlg.SpinEdit1, QStringLiteral("3")); // creation price 6 ...
    guarded(s, [&] {
        s.setMode(Mode::Evolution);
        s.advancementTotal.set(19);
    });
    dlg.activate(); // ... is not kept in evolution mode
    EXPECT_EQ(dlg.SpinEdit1->value(), 1);
    EXPECT_TRUE(dlg.SpinEdit1->isReadOnly());
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("0"));
    dlg.SpinEdit1->stepBy(2);
    EXPECT_EQ(dlg.core().level(), 1);

    select(dlg.ListBox1, 3); // "Tactics"
    EXPECT_TRUE(dlg.CheckBox1->isVisible());
    click(&dlg, "Button1"); // 19 left: bought, 10 booked as used
    EXPECT_EQ(s.skills.row(1),
              (Grid::Row{"Tactics", "1", "0", "17", "Mental", "Planning a fight.", "0", "0"}));
    EXPECT_EQ(text("Edit21"), QStringLiteral("10"));
    EXPECT_EQ(text("Edit22"), QStringLiteral("9"));

    click(&dlg, "Button1"); // 9 left
    EXPECT_EQ(s.skills.rowCount(), 2);
    EXPECT_TRUE(windows->infoBox->isVisible());
    EXPECT_EQ(windows->infoBox->text(), "You need 10 advancement points to buy a new skill.");

    dlg.CheckBox1->setChecked(true); // awarded: free, at the level it holds for free
    click(&dlg, "Button1");
    EXPECT_EQ(s.skills.cell(6, 2), "1");
    EXPECT_EQ(text("Edit21"), QStringLiteral("10"));
}

TEST_F(DialogTest, EditSkillSavesOrCancelsTheRowItWasOpenedOn)
{
    Sheet& s = windows->sheet;
    guarded(s, [&] {
        s.skills.append({"Gunnery", "2", "3", "", "Physical", "Aiming heavy guns.", "0", "0"});
        s.skills.append({"+Recon", "", "20", "", "", "", "", ""});
        s.skills.append({"-Climbing", "2", "0", "", "Athletic", "Up walls.", "2", "4"});
        s.recalculateRollModifiers();
        s.recalculateTotals();
    });
    auto* skills = ctl<QTableView>("StringGrid2");
    auto* edit = ctl<QAction>("EDit18");
    EditSkillDialog& dlg = *windows->editSkillDialog;
    auto openRow = [&](int gridRow) {
        skills->setCurrentIndex(skills->model()->index(gridRow - 1, 0));
        edit->trigger();
        QApplication::processEvents();
    };

    openRow(2); // a package header cannot be edited
    EXPECT_FALSE(dlg.isVisible());

    openRow(1);
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("Gunnery"));
    EXPECT_EQ(dlg.Edit2->text(), QStringLiteral("Physical"));
    EXPECT_EQ(dlg.Edit3->text(), QStringLiteral("1"));
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("0"));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("This Skill iS free till Level:"));
    EXPECT_EQ(dlg.SpinEdit1->value(), 2);
    EXPECT_EQ(dlg.Edit4->text(), QStringLiteral("3"));
    dlg.SpinEdit1->stepBy(2);
    EXPECT_EQ(dlg.Edit4->text(), QStringLiteral("10"));
    dlg.SpinEdit1->stepBy(-2);
    click(&dlg, "Button2"); // Cancel
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(s.skills.cell(1, 1), "2");

    // A member row at the level the field already shows: its cost is computed all the same.
    openRow(3);
    EXPECT_EQ(dlg.SpinEdit1->value(), 2);
    EXPECT_EQ(dlg.Edit4->text(), QStringLiteral("0"));
    dlg.SpinEdit1->stepBy(-5); // stops at the free level
    EXPECT_EQ(dlg.SpinEdit1->value(), 2);
    dlg.SpinEdit1->stepBy(2);
    EXPECT_EQ(dlg.Edit4->text(), QStringLiteral("7"));
    typeInto(dlg.SpinEdit2, QStringLiteral("6"));
    leave(dlg.SpinEdit2);
    click(&dlg, "Button1"); // Save
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(s.skills.row(3), (Grid::Row{"-Climbing", "4", "7", "11", "Athletic", "Up walls.", "2", "6"}));
    EXPECT_EQ(text("Edit8"), QStringLiteral("30"));

    // The row went away while the dialog was open: nothing is written, the Info box says why.
    openRow(1);
    guarded(s, [&] {
        deleteRow(s.skills, 1);
        s.changed();
    });
    dlg.SpinEdit1->stepBy(1);
    click(&dlg, "Button1");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(s.skills.cell(0, 1), "+Recon");
    EXPECT_EQ(s.skills.cell(1, 1), "");
    EXPECT_TRUE(windows->infoBox->isVisible());
    EXPECT_NE(windows->infoBox->text().find("nothing was saved"), std::string::npos);
}

TEST_F(DialogTest, AMissingCatalogIsReportedAndTheListShowsTheEmptiedTable)
{
    GearDialog& dlg = *windows->gearDialog;
    open(&dlg);
    ASSERT_EQ(dlg.ListBox1->model()->rowCount(), 5);
    select(dlg.ListBox1, 4);

    catalogs.remove("gear.Dat");
    ErrorRecorder errors;
    dlg.activate();
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_TRUE(errors.messages[0].starts_with("File not found: ")) << errors.messages[0];
    EXPECT_EQ(names(dlg.ListBox1), (QStringList{"", ""}));
    select(dlg.ListBox1, 0);
    click(&dlg, "Button1");
    EXPECT_TRUE(windows->sheet.gear.isEmpty());

    // The weapon table keeps its titles and one empty row.
    catalogs.remove("Weapon.Dat");
    windows->weaponDialog->activate();
    EXPECT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(windows->weaponDialog->StringGrid1->model()->rowCount(), 1);
    EXPECT_EQ(windows->weaponDialog->StringGrid1->model()->headerData(9, Qt::Horizontal).toString(),
              QStringLiteral("Disc"));
}

TEST_F(DialogTest, WeaponDialogSetsItsColumnWidthsAlsoWhenTheCatalogIsMissing)
{
    // The first activation ever, without "Weapon.Dat": the titles and the widths are there all the
    // same, so the table looks as it does with a catalog.
    catalogs.remove("Weapon.Dat");
    ErrorRecorder errors;
    WeaponDialog& dlg = *windows->weaponDialog;
    dlg.activate();
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_TRUE(errors.messages[0].starts_with("File not found: ")) << errors.messages[0];
    expectColumnsFit(dlg.StringGrid1);
    EXPECT_EQ(dlg.StringGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Weapon"));
}

TEST_F(DialogTest, ClosingTheMessageBoxOfAFailedActivationDoesNotActivateAgain)
{
    catalogs.remove("gear.Dat");
    GearDialog& dlg = *windows->gearDialog;
    int shown = 0;
    // A message box of its own that takes the activation and gives it back to the dialog when it
    // closes, as a window manager does.
    const ScopedErrorReporter box([&](const std::string& message) {
        EXPECT_TRUE(message.starts_with("File not found: ")) << message;
        if (++shown > 3)
            return;
        QWidget messageBox;
        messageBox.show();
        messageBox.activateWindow();
        QApplication::processEvents();
        messageBox.hide();
        dlg.activateWindow();
        QApplication::processEvents();
    });
    open(&dlg);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::activeWindow(), &dlg);

    // Coming back from another form, or showing the dialog again, is an activation.
    open(main);
    open(&dlg);
    EXPECT_EQ(shown, 2);
    // (The test platform does not hand the activation back to a window shown again, so the
    // activation event is sent here as the window system sends it.)
    dlg.hide();
    dlg.show();
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&dlg, &activation);
    EXPECT_EQ(shown, 3);
}

TEST_F(DialogTest, LoadReadsTheCatalogsAgainUpToAMissingOne)
{
    open(windows->advantageDialog.get());
    open(windows->skillDialog.get());
    windows->weaponDialog->activate();
    catalogs.write("Advan.dat", "Zeal\r\nNever gives up.\r\n2\r\n");
    catalogs.remove("gear.Dat");
    catalogs.write("Skills.Dat", "Juggling\r\nThree balls.\r\nAthletic\r\n");
    catalogs.write("Weapon.Dat", "Sling\r\nThrown\r\n1\r\n1\r\n2\r\n3\r\n-\r\n1/A\r\n1\r\nA strap.\r\n");
    const Grid gearBefore = windows->catalogs.gear;

    ErrorRecorder errors;
    ctl<QPushButton>("Button3")->click();
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_TRUE(errors.messages[0].starts_with("File not found: ")) << errors.messages[0];
    EXPECT_TRUE(windows->loadDialog->isVisible());
    // Advantages were read (once, not added to the old copy) and the open dialog shows them ...
    EXPECT_EQ(names(windows->advantageDialog->ListBox1), (QStringList{"Zeal", ""}));
    EXPECT_EQ(windows->catalogs.gear.rows(), gearBefore.rows());
    // ... the catalogs after the missing one were not.
    EXPECT_EQ(windows->catalogs.weapons.cell(0, 1), "Arc Lance");
    EXPECT_EQ(names(windows->skillDialog->ListBox1).first(), QStringLiteral("Climbing"));
}

TEST_F(DialogTest, AnOpenDialogShowsAReadOfItsCatalogByAnotherCommand)
{
    WeaponDialog& weapons = *windows->weaponDialog;
    open(&weapons);
    QTableView* table = weapons.StringGrid1;
    table->setCurrentIndex(table->model()->index(1, 0));
    ASSERT_EQ(weapons.Memo1->toPlainText(), QStringLiteral("Standard issue rifle."));
    SkillDialog& skills = *windows->skillDialog;
    open(&skills);
    select(skills.ListBox1, 1);

    // "Load" reads the catalogs again: the weapon table shows the file and the weapon now in the
    // current row, the skill list shows the file with nothing selected.
    catalogs.write("Weapon.Dat",
                   "Sling\r\nThrown\r\n1\r\n1\r\n2\r\n3\r\n-\r\n1/A\r\n1\r\nA strap.\r\n"
                   "Bola\r\nThrown\r\n1\r\n1\r\n2\r\n3\r\n-\r\n1/A\r\n2\r\nTwo stones on a cord.\r\n");
    catalogs.write("Skills.Dat", "Juggling\r\nThree balls.\r\nAthletic\r\n");
    ctl<QPushButton>("Button3")->click();
    EXPECT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("Sling"));
    EXPECT_EQ(table->currentIndex().row(), 0); // reading starts the table afresh
    EXPECT_EQ(weapons.Memo1->toPlainText(), QStringLiteral("A strap."));
    EXPECT_EQ(weapons.Edit1->text(), QStringLiteral("1"));
    EXPECT_EQ(names(skills.ListBox1), (QStringList{"Juggling", ""}));
    EXPECT_FALSE(skills.ListBox1->currentIndex().isValid());

    // The Skill Packages window reads the skill catalog at each activation; the skill list shows
    // that read too.
    catalogs.write("Skills.Dat", "Tactics\r\nPlanning a fight.\r\nMental\r\n");
    open(windows->skillPackagesDialog.get());
    EXPECT_EQ(names(skills.ListBox1), (QStringList{"Tactics", ""}));
}

TEST_F(DialogTest, EveryActivationShowsTheFileAsItIsNow)
{
    GearDialog& dlg = *windows->gearDialog;
    open(&dlg);
    const QStringList before = names(dlg.ListBox1);
    ASSERT_EQ(before.size(), 5);

    // Unchanged file: the same list, and the selection of the last activation is gone.
    select(dlg.ListBox1, 4);
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("15"));
    dlg.activate();
    EXPECT_EQ(names(dlg.ListBox1), before);
    EXPECT_EQ(dlg.ListBox1->currentIndex().row(), -1);
    tick(dlg.CheckListBox1, "3/B", true);
    click(&dlg, "Button1");
    EXPECT_TRUE(windows->sheet.gear.isEmpty());

    // The file edited while the program runs: the next activation shows the edit.
    catalogs.write("gear.Dat", "Anchor\r\n9\r\n3/B\r\nA small anchor.\r\n");
    dlg.activate();
    EXPECT_EQ(names(dlg.ListBox1), (QStringList{"Anchor", ""}));
    select(dlg.ListBox1, 0);
    click(&dlg, "Button1");
    EXPECT_EQ(gearRows(), (std::vector<std::string>{"1 x Anchor"}));
}

TEST_F(DialogTest, ALargeCatalogIsOneResetOfTheNameList)
{
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "Item " + toText(99999 - i) + "\r\n" + toText(i % 90) + "\r\n1/A\r\nA generated item.\r\n";
    catalogs.write("gear.Dat", bytes);
    GearDialog& dlg = *windows->gearDialog;
    int resets = 0;
    QObject::connect(dlg.ListBox1->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    open(&dlg);
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(dlg.ListBox1->model()->rowCount(), 20000);
    EXPECT_EQ(dlg.ListBox1->model()->index(0, 0).data().toString(), QStringLiteral("Item 80000"));
    select(dlg.ListBox1, 19999);
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("0")); // "Item 99999" is record 0
}

} // namespace
} // namespace folio::test
