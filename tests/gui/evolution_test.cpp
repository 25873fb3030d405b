// Evolution mode in the windows: the Mode window, the evolution menus of the main window and the
// "Aquired SP" window.
#include "UiTestSupport.h"

#include "gui/base/GridModel.h"
#include "gui/base/InfoBox.h"
#include "gui/sheet/AcquiredPointsDialog.h"
#include "gui/sheet/ModeWindow.h"

#include <QAction>
#include <QGroupBox>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <map>

namespace folio::test {
namespace {

// Plays the user's part in evolution mode and checks both the sheet and what the windows show. The
// tests share the sheet and windows that the base fixture holds: rows go straight into the sheet,
// while mode, totals and upgrades go through widgets and menu actions. Tests of the upgrade
// actions call chooseMode first, then set points or rows, and for a skill select its row before
// triggering the action. Results are read back from table cells, number fields and the info box,
// where a refused upgrade leaves its reason.
class EvolutionTest : public ProgramTest {
protected:
    ModeWindow& mode() const { return *windows->modeWindow; }
    AcquiredPointsDialog& aspWindow() const { return *windows->acquiredPointsDialog; }
    InfoBox& info() const { return *windows->infoBox; }

    // The user presses "Mode" and chooses a radio button of the Mode window.
    void chooseMode(const char* radioButton)
    {
        ctl<QPushButton>("Button6")->click();
        // An ASSERT in a helper ends only this helper, not the calling test. If the window stays
        // hidden, no radio button is clicked and the test goes on in the old mode, so its later
        // failures follow from this one.
        ASSERT_TRUE(mode().isVisible());
        control<QRadioButton>(&mode(), radioButton)->click();
    }

    // Types the advancement points total into SpinEdit11 and leaves the field.
    void typeTotal(const char* text)
    {
        auto* total = ctl<QSpinBox>("SpinEdit11");
        typeInto(total, QString::fromLatin1(text));
        leave(total);
    }

    // Bypasses the windows and appends a row with name in cell 0, level in cell 1 and acquired
    // points in cell 7, the same column numbers skillCell uses. Row 0 is already taken in a new
    // sheet, so the first skill added is row 1 and the second row 2.
    void addSkill(const char* name, const char* level, const char* asp)
    {
        guarded(windows->sheet, [&] {
            windows->sheet.skills.append({name, level, "0", "", "Mental", "A skill", "0", asp});
            // Cell 3, read later as the Mod Roll, goes in empty, so the modifiers are worked out
            // after the append, when the new row is there to be counted.
            windows->sheet.recalculateRollModifiers();
        });
    }

    // The user clicks a cell of the skill table (grid row `row`).
    void selectSkill(int row)
    {
        auto* table = ctl<QTableView>("StringGrid2");
        // Moving the current cell stands in for the mouse click. Column 0 will do, because the
        // tests depend only on which row is current.
        table->setCurrentIndex(main->skillModel->indexOf(0, row));
    }

    // The column comes first, as in indexOf, whereas index() in shownValues takes the row first.
    // With a level 3 skill in row 2, skillCell(1, 2) gives "3", but skillCell(2, 1) reads another
    // cell of row 1.
    QString skillCell(int col, int row) const
    {
        return main->skillModel->data(main->skillModel->indexOf(col, row)).toString();
    }

    // The menu that a right click on `control` opens now; it is closed again.
    QMenu* rightClick(const char* controlName)
    {
        auto* w = ctl<QWidget>(controlName);
        // Emitting the signal skips the mouse event. The search below starts only when emit
        // returns, so the handler has to open its menu without blocking, as popup() does and
        // exec() does not.
        emit w->customContextMenuRequested(QPoint(4, 4));
        QMenu* shown = nullptr;
        for (QMenu* menu : main->findChildren<QMenu*>()) {
            if (menu->isVisible()) {
                // Two open menus fail the test but do not stop it; the one found last is then
                // returned.
                EXPECT_EQ(shown, nullptr) << "two menus open";
                shown = menu;
            }
        }
        // A menu left open would be counted again by the next call. When nothing opened, the
        // result is null, which the tests use to show that a control has no menu in the current
        // mode.
        if (shown)
            shown->hide();
        return shown;
    }

    // What the main window shows: the text of every field, label and table cell.
    std::map<QString, QString> shownValues() const
    {
        std::map<QString, QString> values;
        // The parent's name is part of the key because Qt gives the inner line edit of every spin
        // box the same object name. Without it, all spin boxes would share one entry and a changed
        // value could go unnoticed.
        for (QLineEdit* e : main->findChildren<QLineEdit*>())
            values[e->objectName() + "/" + e->parent()->objectName()] = e->text();
        for (QLabel* l : main->findChildren<QLabel*>())
            values[l->objectName()] = l->text();
        // The row number is in the key, so an added or lost row changes the set of keys and the
        // maps differ even if the other texts agree.
        for (QListView* list : main->findChildren<QListView*>())
            for (int i = 0; i < list->model()->rowCount(); ++i)
                values[list->objectName() + QString::number(i)] =
                    list->model()->index(i, 0).data().toString();
        // The model's address keeps the three tables apart. It also means that two maps can be
        // compared only while the same windows exist.
        for (GridModel* m : {main->weaponModel, main->skillModel, main->gearModel})
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    values[QStringLiteral("%1 %2 %3").arg(quintptr(m)).arg(r).arg(c)] =
                        m->data(m->index(r, c)).toString();
        return values;
    }
};

TEST_F(EvolutionTest, SwitchingTheModeSwapsGroupsAndMenusAndKeepsEveryValue)
{
    typeInto(ctl<QSpinBox>("SpinEdit2"), QStringLiteral("4"));
    typeInto(ctl<QSpinBox>("SpinEdit8"), QStringLiteral("3"));
    typeInto(ctl<QLineEdit>("Edit11"), QStringLiteral("1500"));
    addSkill("Gunnery", "2", "14");
    guarded(windows->sheet, [&] {
        windows->sheet.advantages = {"Keen Eyes"};
        windows->sheet.changed();
    });
    // Taken after all input, as the reference for both switches. findChildren returns hidden
    // widgets too, so swapping the group boxes does not alter the map by itself; a difference
    // means that some text changed.
    const auto before = shownValues();

    EXPECT_TRUE(control<QRadioButton>(&mode(), "RadioButton1")->isChecked());
    EXPECT_EQ(rightClick("StringGrid2"), ctl<QMenu>("PopupMenu4"));
    EXPECT_EQ(rightClick("ListBox1"), ctl<QMenu>("PopupMenu1"));
    EXPECT_EQ(rightClick("GroupBox2"), nullptr);

    chooseMode("RadioButton2");
    EXPECT_EQ(windows->sheet.mode, Mode::Evolution);
    // isVisible() is true only if all parents are shown as well, so the checks on the group boxes
    // rely on the main window being on screen.
    EXPECT_FALSE(ctl<QGroupBox>("GroupBox1")->isVisible());
    EXPECT_TRUE(ctl<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_EQ(rightClick("StringGrid2"), ctl<QMenu>("PopupMenu5"));
    EXPECT_EQ(rightClick("ListBox1"), ctl<QMenu>("PopupMenu6"));
    EXPECT_EQ(rightClick("GroupBox2"), ctl<QMenu>("PopupMenu7"));
    EXPECT_EQ(rightClick("StringGrid3"), ctl<QMenu>("PopupMenu2"));
    EXPECT_EQ(rightClick("StringGrid1"), ctl<QMenu>("PopupMenu3"));
    EXPECT_EQ(shownValues(), before);

    chooseMode("RadioButton2"); // the mode already set: nothing changes
    EXPECT_TRUE(ctl<QGroupBox>("GroupBox4")->isVisible());

    chooseMode("RadioButton1");
    EXPECT_EQ(windows->sheet.mode, Mode::Creation);
    EXPECT_TRUE(ctl<QGroupBox>("GroupBox1")->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_EQ(rightClick("StringGrid2"), ctl<QMenu>("PopupMenu4"));
    EXPECT_EQ(rightClick("ListBox1"), ctl<QMenu>("PopupMenu1"));
    EXPECT_EQ(rightClick("GroupBox2"), nullptr);
    EXPECT_EQ(shownValues(), before);
}

TEST_F(EvolutionTest, ModeWindowHoldsItsChoicesAndLines)
{
    EXPECT_EQ(mode().windowTitle(), QStringLiteral("Mode"));
    EXPECT_EQ(control<QRadioButton>(&mode(), "RadioButton1")->text(), QStringLiteral("Character Creation"));
    EXPECT_EQ(control<QRadioButton>(&mode(), "RadioButton2")->text(), QStringLiteral("Character Evolution"));
    // The texts are compared letter for letter, including the blank at the end of Label3, so a
    // change in the window needs the same change here.
    const std::pair<const char*, const char*> lines[] = {
        {"Label1", "All the rules to crate a"},
        {"Label2", "new character"},
        {"Label3", "Use this to advance "},
        {"Label4", "Skills or Attributes"},
    };
    for (const auto& [name, text] : lines)
        EXPECT_EQ(control<QLabel>(&mode(), name)->text(), QString::fromLatin1(text)) << name;
    EXPECT_EQ(control<QPushButton>(&aspWindow(), "Button1")->text(), QStringLiteral("OK"));
}

TEST_F(EvolutionTest, ModeWindowShowsTheSheetsMode)
{
    // The opposite direction to chooseMode: the sheet changes first, without a click, and both the
    // radio buttons and the main window have to follow.
    guarded(windows->sheet, [&] { windows->sheet.setMode(Mode::Evolution); });
    EXPECT_TRUE(control<QRadioButton>(&mode(), "RadioButton2")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(&mode(), "RadioButton1")->isChecked());
    EXPECT_TRUE(ctl<QGroupBox>("GroupBox4")->isVisible());
}

TEST_F(EvolutionTest, ModeWindowHidesWhenItLosesTheActivation)
{
    ctl<QPushButton>("Button6")->click();
    ASSERT_TRUE(mode().isVisible());
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent delivers at once, so this half tests the reaction to the event without needing the
    // platform to move the activation.
    QApplication::sendEvent(&mode(), &deactivate);
    EXPECT_FALSE(mode().isVisible());

    // The same when the user goes back to the main window.
    ctl<QPushButton>("Button6")->click();
    // Real activation changes arrive through the event loop, so they are processed before the
    // check that the window is open and again after the main window is activated.
    QApplication::processEvents();
    ASSERT_TRUE(mode().isVisible());
    main->activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(mode().isVisible());
}

TEST_F(EvolutionTest, LevelUpThroughTheMenu)
{
    chooseMode("RadioButton2");
    typeTotal("-5"); // set back to 0
    EXPECT_EQ(ctl<QSpinBox>("SpinEdit11")->text(), QStringLiteral("0"));
    typeTotal("10");
    EXPECT_EQ(ctl<QLineEdit>("Edit22")->text(), QStringLiteral("10"));
    addSkill("Gunnery", "1", "0");
    addSkill("Piloting", "3", "0");
    selectSkill(2);

    ctl<QAction>("OnlyAdvancmentPoints1")->trigger(); // 3 to 4 costs 8
    EXPECT_EQ(skillCell(1, 2), QStringLiteral("4"));
    EXPECT_EQ(skillCell(3, 2), QStringLiteral("14")); // Mod Roll: Mental 18 - 4
    EXPECT_EQ(skillCell(1, 1), QStringLiteral("1"));
    // Edit21 shows the points spent and Edit22 those left: 10 - 8 = 2. That is too few for the
    // next level, so the second try must change neither the level nor the points spent.
    EXPECT_EQ(ctl<QLineEdit>("Edit21")->text(), QStringLiteral("8"));
    EXPECT_EQ(ctl<QLineEdit>("Edit22")->text(), QStringLiteral("2"));
    EXPECT_FALSE(info().isVisible());

    ctl<QAction>("OnlyAdvancmentPoints1")->trigger(); // 4 to 5 would cost 10
    EXPECT_TRUE(info().isVisible());
    EXPECT_FALSE(info().isActiveWindow());
    EXPECT_EQ(info().text(), "You need 10 advancement points for this upgrade");
    EXPECT_EQ(skillCell(1, 2), QStringLiteral("4"));
    EXPECT_EQ(ctl<QLineEdit>("Edit21")->text(), QStringLiteral("8"));

    // This action is paid from the skill's own acquired points, at ten times the new level: 50 for
    // level 5. The row has 0, so it is refused.
    ctl<QAction>("S1")->trigger();
    EXPECT_EQ(info().text(), "You need 50 points in this skill to upgrade");
    // Asks for 5 advancement points while 2 are left. The new reason replaces the one already in
    // the info box.
    ctl<QAction>("SkillandAp1")->trigger();
    EXPECT_EQ(info().text(), "You require 5 Advancement point(s) to upgrade");
}

TEST_F(EvolutionTest, MoreEdgeThroughTheMenu)
{
    chooseMode("RadioButton2");
    typeTotal("20");
    // Having exactly the price is enough: the value rises to 2 for 20 points and nothing remains.
    // The next step, to 3, is priced at 30.
    ctl<QAction>("MoreEdge1")->trigger();
    EXPECT_EQ(ctl<QLineEdit>("Edit15")->text(), QStringLiteral("2"));
    auto* list = ctl<QListView>("ListBox1");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("ExtraEdge"));
    EXPECT_EQ(ctl<QLineEdit>("Edit21")->text(), QStringLiteral("20"));
    EXPECT_EQ(ctl<QLineEdit>("Edit22")->text(), QStringLiteral("0"));

    ctl<QAction>("MoreEdge1")->trigger();
    EXPECT_EQ(info().text(), "You need 30 advancement points for another Edge");
    EXPECT_EQ(list->model()->rowCount(), 1);
}

TEST_F(EvolutionTest, AttributeIncreaseStopsAtTheBound)
{
    chooseMode("RadioButton2");
    // Far more than the increases below cost, so the refusal at 6 can come only from the bound and
    // not from a lack of points.
    typeTotal("1000");
    auto* build = ctl<QSpinBox>("SpinEdit6");
    typeInto(build, QStringLiteral("5"));
    leave(build);

    ctl<QAction>("IncreaseBuild1")->trigger(); // 5 to 6 costs 60
    EXPECT_EQ(build->text(), QStringLiteral("6"));
    EXPECT_EQ(ctl<QLineEdit>("Edit1")->text(), QStringLiteral("9")); // 18 - ((6 + 2) + (0 + 1))
    EXPECT_EQ(ctl<QLineEdit>("Edit21")->text(), QStringLiteral("60"));

    ctl<QAction>("IncreaseBuild1")->trigger();
    EXPECT_EQ(info().text(), "You cannot have a value higher than 6 in this catagory");
    EXPECT_EQ(build->text(), QStringLiteral("6"));
    EXPECT_EQ(ctl<QLineEdit>("Edit21")->text(), QStringLiteral("60"));
    EXPECT_EQ(ctl<QLineEdit>("Edit22")->text(), QStringLiteral("940"));

    ctl<QAction>("IncreaseIntuition1")->trigger(); // 0 to 1 costs 20
    EXPECT_EQ(ctl<QSpinBox>("SpinEdit8")->text(), QStringLiteral("1"));
    EXPECT_EQ(ctl<QLineEdit>("Edit21")->text(), QStringLiteral("80"));
}

TEST_F(EvolutionTest, EditAspThenOkWritesTheRowItWasOpenedOn)
{
    chooseMode("RadioButton2");
    addSkill("Gunnery", "1", "12");
    addSkill("Tactics", "2", "3");
    selectSkill(1);

    ctl<QAction>("EditASP1")->trigger();
    ASSERT_TRUE(aspWindow().isVisible());
    EXPECT_FALSE(aspWindow().isActiveWindow());
    EXPECT_EQ(aspWindow().windowTitle(), QStringLiteral("Aquired SP"));
    EXPECT_EQ(control<QLineEdit>(&aspWindow(), "Edit1")->text(), QStringLiteral("Gunnery"));
    EXPECT_TRUE(control<QLineEdit>(&aspWindow(), "Edit1")->isReadOnly());
    EXPECT_EQ(control<QSpinBox>(&aspWindow(), "SpinEdit1")->value(), 12);
    EXPECT_EQ(control<QLineEdit>(&aspWindow(), "Edit2")->text(), QStringLiteral("1"));
    EXPECT_FALSE(control<QLineEdit>(&aspWindow(), "Edit2")->isVisible());

    // The window must keep to the row it was opened on. If OK used the current selection, 25 would
    // replace the 3 of "Tactics" in row 2 and "Gunnery" would keep its 12.
    selectSkill(2); // another row selected in between
    typeInto(control<QSpinBox>(&aspWindow(), "SpinEdit1"), QStringLiteral("25"));
    control<QPushButton>(&aspWindow(), "Button1")->click();
    EXPECT_FALSE(aspWindow().isVisible());
    EXPECT_EQ(skillCell(7, 1), QStringLiteral("25"));
    EXPECT_EQ(skillCell(7, 2), QStringLiteral("3"));

    // A negative number is written as it is.
    selectSkill(2);
    // Opening the window again has to aim it at the newly selected row; still aimed at row 1, it
    // would write -40 over the 25 just saved.
    ctl<QAction>("EditASP1")->trigger();
    typeInto(control<QSpinBox>(&aspWindow(), "SpinEdit1"), QStringLiteral("-40"));
    control<QPushButton>(&aspWindow(), "Button1")->click();
    EXPECT_EQ(skillCell(7, 2), QStringLiteral("-40"));
}

TEST_F(EvolutionTest, OkAfterTheRowWasDeletedWritesNothing)
{
    chooseMode("RadioButton2");
    addSkill("Gunnery", "1", "12");
    addSkill("Tactics", "2", "3");
    selectSkill(2);
    ctl<QAction>("EditASP1")->trigger();
    // Removing row 1 moves "Tactics" from row 2 up to row 1, so the row the window was opened on
    // is now past the end of the table. OK must neither write there nor add a row: the count stays
    // 2, row 0 included.
    guarded(windows->sheet, [&] {
        windows->sheet.skills.removeRow(1);
        windows->sheet.changed();
    });
    control<QPushButton>(&aspWindow(), "Button1")->click();
    EXPECT_FALSE(aspWindow().isVisible());
    EXPECT_TRUE(info().isVisible());
    // Only this part of the message is checked, so the rest of its wording may change freely.
    EXPECT_NE(info().text().find("nothing was saved"), std::string::npos) << info().text();
    EXPECT_EQ(skillCell(0, 1), QStringLiteral("Tactics"));
    EXPECT_EQ(skillCell(7, 1), QStringLiteral("3"));
    EXPECT_EQ(windows->sheet.skills.rowCount(), 2);
}

TEST_F(EvolutionTest, OkAfterALevelUpSpentThePointsWritesNothing)
{
    chooseMode("RadioButton2");
    addSkill("Gunnery", "2", "30");
    selectSkill(1);
    ctl<QAction>("EditASP1")->trigger();
    ASSERT_EQ(control<QSpinBox>(&aspWindow(), "SpinEdit1")->value(), 30);

    ctl<QAction>("S1")->trigger(); // Level 3 for 30 acquired skill points
    ASSERT_EQ(skillCell(1, 1), QStringLiteral("3"));
    ASSERT_EQ(skillCell(7, 1), QStringLiteral("0"));

    // Writing the 30 still on display would hand back points that the level up has already used.
    control<QPushButton>(&aspWindow(), "Button1")->click(); // still showing 30
    EXPECT_FALSE(aspWindow().isVisible());
    EXPECT_EQ(skillCell(7, 1), QStringLiteral("0"));
    EXPECT_TRUE(info().isVisible());
    EXPECT_EQ(info().text(), "The acquired skill points of \"Gunnery\" have changed from 30 to 0 since they "
                             "were opened, so nothing was saved.");
}

TEST_F(EvolutionTest, EditAspOnAnEmptyTableShowsTheConversionError)
{
    chooseMode("RadioButton2");
    // Created before the action is triggered, so that it is in place when the message is raised.
    // With no skill in the table, the text to be converted is empty, and the failed conversion
    // must keep the window from opening.
    ErrorRecorder errors;
    ctl<QAction>("EditASP1")->trigger();
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"'' is not a valid integer value"}));
    EXPECT_FALSE(aspWindow().isVisible());
}

} // namespace
} // namespace folio::test
