// Start-up: the fifteen windows, what is visible, and the sheet's start values on screen.
#include "UiTestSupport.h"

#include "gui/base/FormBase.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>

namespace folio::test {
namespace {

using StartupTest = ProgramTest;

// Walks the window list by position: the index gives the object name, the caption and the one
// window that is visible. Index 0 must be "Form1" with the caption "Main" and be shown; index 7
// must be "Form8" with the caption "Print" and be hidden.
TEST_F(StartupTest, FifteenWindowsInOrderOnlyMainVisible)
{
    // Paired with the window list by index, so a window that is added, removed or moved needs the
    // same change here. The captions are compared letter for letter, spelling included.
    const char* captions[] = {"Main",
                              "Select Advantage To Add",
                              "Info",
                              "Purchase Gear",
                              "Purchase Weapons",
                              "Learn Skills",
                              "Print Preview",
                              "Print",
                              "Edit Skill",
                              "Skill Packages",
                              "Print Data Set",
                              "Save As",
                              "Load",
                              "Mode",
                              "Aquired SP"};
    const auto forms = windows->forms();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_NE(forms[i], nullptr);
        EXPECT_EQ(forms[i]->objectName(), QStringLiteral("Form%1").arg(i + 1));
        EXPECT_EQ(forms[i]->windowTitle(), QString::fromLatin1(captions[i]));
        // A widget with a parent can still be a top-level window, so this is checked apart from
        // the visibility, which is false for fourteen of the fifteen.
        EXPECT_TRUE(forms[i]->isWindow());
        EXPECT_EQ(forms[i]->isVisible(), i == 0);
    }
    // The form's size, and the menu bar above it along the top edge.
    const auto* bar = main->findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    ASSERT_NE(bar, nullptr);
    // The bar's height comes from its size hint, which depends on style and font, so only the
    // width of 815 and the scroller's height of 578 are fixed numbers. With a bar 22 high, the
    // scroller would start at y = 22 and the window would be 600 high.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 815, bar->sizeHint().height()));
    EXPECT_EQ(main->findChild<QWidget*>(QStringLiteral("formScroller"))->geometry(),
              QRect(0, bar->height(), 815, 578));
    EXPECT_EQ(main->size(), QSize(815, 578 + bar->height()));
}

TEST_F(StartupTest, TablesShowTheirTitlesAndWidths)
{
    struct Case {
        const char* table;
        QStringList titles;
    };
    const Case cases[] = {
        {"StringGrid1", {"Weapon", "Skill", "Dmg", "Sht", "Med", "Lng", "Ammo", "Avail", "Cost", "Disc"}},
        {"StringGrid2", {"Skill", "Level", "Cost", "Mod Roll", "Class", "Desc", "NCSTL", "ASP"}},
        {"StringGrid3", {"Qty", "Item"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        auto* view = ctl<QTableView>(c.table);
        ASSERT_NE(view, nullptr);
        // Stops the whole test on a mismatch, because the loop below takes its column numbers from
        // the expected titles and would otherwise ask the model for columns it may not have.
        ASSERT_EQ(view->model()->columnCount(), c.titles.size());
        // An empty table: the title row and one empty data row.
        EXPECT_EQ(view->model()->rowCount(), 1);
        for (int col = 0; col < c.titles.size(); ++col) {
            EXPECT_EQ(view->model()->headerData(col, Qt::Horizontal).toString(), c.titles[col]);
            // An invalid variant and an empty text both convert to a string equal to QString(), so
            // the cell passes whether the model returns nothing or "".
            EXPECT_EQ(view->model()->data(view->model()->index(0, col)).toString(), QString());
        }
        expectColumnsFit(view);
    }
    // The sheet's own tables count the titles as row 0, while the view's model has them in its
    // header and starts its rows with the data. The arguments are column, then row: cell(3, 0) is
    // the fourth skill title, "Mod Roll".
    EXPECT_EQ(windows->sheet.weapons.cell(0, 0), "Weapon");
    EXPECT_EQ(windows->sheet.skills.cell(3, 0), "Mod Roll");
}

TEST_F(StartupTest, FieldsShowTheStartValues)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // Only the texts are compared through this table, so it also lists fields that are not on
    // screen at the start: Edit19 and Edit20 hold "0" and "10" here and are expected to be hidden
    // further down.
    const Case cases[] = {
        // Basic
        {"SpinEdit1", "4"},
        {"SpinEdit2", "3"},
        {"SpinEdit3", "2"},
        {"SpinEdit4", "1"},
        {"SpinEdit5", "0"},
        {"Label6", "Elemental"},
        {"Label7", "27"},
        {"Label8", "16"},
        {"Label9", "1"},
        {"Label10", "None"},
        {"Edit20", "10"},
        // Attributes
        {"SpinEdit6", "0"},
        {"SpinEdit7", "0"},
        {"SpinEdit8", "0"},
        {"SpinEdit9", "0"},
        {"SpinEdit10", "0"},
        {"Label16", "+2"},
        {"Label17", "+1"},
        {"Label18", ""},
        {"Label19", ""},
        {"Label20", "-1"},
        {"Label21", ""},
        // Characteristics
        {"Edit1", "15"},
        {"Edit2", "17"},
        {"Edit3", "18"},
        {"Edit4", "19"},
        // Totals, Edge, names, advancement points
        {"Edit9", "1"},
        {"Edit5", "0"},
        {"Edit10", "1"},
        {"Edit15", "1"},
        {"Edit11", "0"},
        {"Edit6", "0"},
        {"Edit7", "0"},
        {"Edit12", "0"},
        {"Edit13", "16"},
        {"Edit8", "0"},
        {"Edit14", "16"},
        {"Edit16", "Character Name"},
        {"Edit17", "PlayerName"},
        {"SpinEdit11", "0"},
        {"Edit21", "0"},
        {"Edit22", "0"},
        {"Edit19", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Looked up as a plain QWidget because the table mixes three kinds of field; the casts
        // below then find the kind. None of the three classes derives from another, so the order
        // of the casts does not matter. A name that belongs to any other kind of widget ends the
        // test at FAIL().
        QWidget* w = ctl<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        QString shown;
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            shown = spin->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            shown = edit->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            shown = label->text();
        else
            FAIL() << "not a field";
        EXPECT_EQ(shown, QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(ctl<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>("RadioButton2")->isChecked());
    // Creation mode, Standard system: no points used, no advancement group, nothing red.
    EXPECT_TRUE(ctl<QGroupBox>("GroupBox1")->isVisible());
    // isVisible() is also false for a widget inside a hidden parent, so these checks tell what the
    // player can see, not which widget was hidden itself. For the same reason the expectation of
    // true above holds only while the main window is shown.
    EXPECT_FALSE(ctl<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_FALSE(ctl<QLabel>("Label37")->isVisible());
    EXPECT_FALSE(ctl<QLineEdit>("Edit20")->isVisible());
    for (const char* spin : {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4", "SpinEdit5"})
        EXPECT_FALSE(hasRedText(ctl<QWidget>(spin))) << spin;
    for (const char* caption : {"Label29", "Label32", "Label35"})
        EXPECT_FALSE(hasRedBackground(ctl<QLabel>(caption))) << caption;
    EXPECT_FALSE(ctl<QLineEdit>("Edit19")->isVisible());
}

TEST_F(StartupTest, RightClickMenusHoldTheirItemsInOrder)
{
    struct Case {
        const char* menu;
        QStringList items; // objectName=caption
    };
    // Names and captions must match exactly, letter case included: "Info1" in PopupMenu1 and
    // "info1" in PopupMenu5 are different objects. SkillLevelUp1 appears twice, as an entry of
    // PopupMenu5 and as a menu with three entries of its own, so the action and the menu share
    // that object name.
    const Case cases[] = {
        {"PopupMenu1", {"Add1=Add", "Remove1=Remove", "ClearAll1=Clear All", "Info1=Info"}},
        {"PopupMenu2", {"Add2=Add", "Remove2=Remove", "Clear1=Clear", "Info2=Info"}},
        {"PopupMenu3", {"Add3=Add", "Remove3=Remove", "Info3=Info", "Clear2=Clear", "Sort1=Sort"}},
        {"PopupMenu4",
         {"Add4=Add", "Delete1=Delete", "Clear3=Clear", "Info4=Info", "EDit18=Edit",
          "AddPackage1=Add Package"}},
        {"PopupMenu5",
         {"NewSkill1=New Skill", "SkillLevelUp1=Skill Level Up", "info1=info", "EditASP1=Edit ASP"}},
        {"SkillLevelUp1",
         {"SkillandAp1=Skill and Advancement Points", "S1=Only Skill Points",
          "OnlyAdvancmentPoints1=Only Advancment Points"}},
        {"PopupMenu6", {"MoreEdge1=More Edge", "NewAdvantage1=New Advantage"}},
        {"PopupMenu7",
         {"IncreaseBuild1=Increase Build", "IncreaseReflexes1=Increase Reflexes",
          "IncreaseIntuition1=Increase Intuition", "IncreaseLearn1=Increase Learn",
          "IncraseCharisma1=Incrase Charisma"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        auto* menu = ctl<QMenu>(c.menu);
        ASSERT_NE(menu, nullptr);
        QStringList items;
        // A separator is an action too and would add an entry of its own, "=" if it had no name or
        // text, so the comparison also fixes that these menus have none.
        for (QAction* a : menu->actions())
            items << a->objectName() + QLatin1Char('=') + a->text();
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(StartupTest, ModeDecidesTheTopLeftGroupAndTheMenus)
{
    auto* skills = ctl<QTableView>("StringGrid2");
    auto* advantages = ctl<QWidget>("ListBox1");
    auto* attributes = ctl<QGroupBox>("GroupBox2");
    // Asks the main window again at each call, so the same widget can be checked before and after
    // a change of mode. A widget without a menu gives "none" instead of a null pointer being
    // followed.
    auto menuName = [&](QWidget* w) {
        QMenu* m = main->popupMenuFor(w);
        return m ? m->objectName() : QStringLiteral("none");
    };
    EXPECT_EQ(menuName(skills), "PopupMenu4");
    EXPECT_EQ(menuName(advantages), "PopupMenu1");
    EXPECT_EQ(menuName(attributes), "none");
    EXPECT_EQ(menuName(ctl<QWidget>("StringGrid1")), "PopupMenu3");
    EXPECT_EQ(menuName(ctl<QWidget>("StringGrid3")), "PopupMenu2");

    // The mode is set on the sheet and not through a window, so the checks below show that the
    // groups and the menus follow the sheet. Skills, advantages and attributes change their menu,
    // while StringGrid1 and StringGrid3 keep theirs.
    guarded(windows->sheet, [&] { windows->sheet.setMode(Mode::Evolution); });
    EXPECT_FALSE(ctl<QGroupBox>("GroupBox1")->isVisible());
    EXPECT_TRUE(ctl<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_EQ(menuName(skills), "PopupMenu5");
    EXPECT_EQ(menuName(advantages), "PopupMenu6");
    EXPECT_EQ(menuName(attributes), "PopupMenu7");
    EXPECT_EQ(menuName(ctl<QWidget>("StringGrid1")), "PopupMenu3");
    EXPECT_EQ(menuName(ctl<QWidget>("StringGrid3")), "PopupMenu2");

    // Going back must undo the switch: the two groups change places again and the attributes lose
    // the menu they had gained.
    guarded(windows->sheet, [&] { windows->sheet.setMode(Mode::Creation); });
    EXPECT_TRUE(ctl<QGroupBox>("GroupBox1")->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_EQ(menuName(attributes), "none");
}

} // namespace
} // namespace folio::test
