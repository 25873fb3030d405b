// The main window's controls as the player sees them: captions, hints, which fields take typing,
// and the arrangement of the regions.
#include "UiTestSupport.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace folio::test {
namespace {

using MainWindowControlsTest = ProgramTest;

// Tries each kind of captioned control in turn and returns the text of the first cast that fits.
// The three Qt classes are not derived from one another, so the order of the casts does not change
// the result. The text comes back as stored, so an ampersand marking a shortcut key would be part
// of it and break an exact comparison.
QString shownCaption(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    // The base class covers push buttons and radio buttons alike, so "Button1" and "RadioButton1"
    // both end here.
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    // No case expects this text, so a control of another kind fails the comparison with a readable
    // message instead of passing as an empty caption.
    return QStringLiteral("<not a captioned control>");
}

// Looks up each control by object name and compares its caption exactly, letter case and spacing
// included. A caption changed in the window has to be changed in this table too.
TEST_F(MainWindowControlsTest, CaptionsAreTheSheetsOwn)
{
    struct Case {
        const char* name;
        const char* caption;
    };
    // Captions repeat, for example "Attributes" on both GroupBox2 and Label2, so the object name
    // is what tells the cases apart.
    const Case cases[] = {
        {"GroupBox1", "Basic"},
        {"GroupBox2", "Attributes"},
        {"GroupBox3", "Charactersitics"},
        {"GroupBox4", "Advancement Points"},
        {"Label1", "Race"},
        {"Label2", "Attributes"},
        {"Label3", "Skills"},
        {"Label4", "Advantages"},
        {"Label5", "Ironstrider"},
        {"RadioButton1", "Standard"},
        {"RadioButton2", "10 Point System"},
        {"Label37", "Points Used"},
        {"Label11", "Build"},
        {"Label12", "Reflexes"},
        {"Label13", "Intuition"},
        {"Label14", "Learn"},
        {"Label15", "Charisma"},
        {"Label22", "Athletic"},
        {"Label23", "Phisical"},
        {"Label24", "Mental"},
        {"Label25", "Social"},
        {"Label26", "Total Advantage Points"},
        {"Label28", "Used"},
        {"Label29", "Remaining"},
        {"Label36", "Edge(s)"},
        {"Label27", "Starting Cash"},
        {"Label30", "Used On Gear"},
        {"Label31", "Used on Weapons"},
        {"Label32", "Remaining"},
        {"Label38", "Character's Name"},
        {"Label39", "Player's Name"},
        {"Label33", "Total Skill Points"},
        {"Label34", "Used Skill Points"},
        {"Label35", "Remaining Points"},
        {"Label42", "Total Advancement Points"},
        {"Label40", "Advancement Points Used"},
        {"Label41", "Advancement pionts left"},
        {"Button2", "Print"},
        {"Button1", "Save"},
        {"Button3", "Load"},
        {"Button4", "Quit"},
        {"Button5", "About"},
        {"Button6", "Mode"},
    };
    // The trace puts the control's name into any failure message. A failed ASSERT_NE leaves the
    // whole test, so later cases are then not checked, while a wrong caption lets the loop go on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QWidget* w = ctl<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shownCaption(w), QString::fromLatin1(c.caption));
    }
    // The Edge caption and field sit in their panel.
    EXPECT_EQ(ctl<QWidget>("Label36")->parentWidget(), ctl<QFrame>("Panel1"));
    // parentWidget() is the direct parent, so a container put between the panel and this field
    // would fail here even if the window looked the same.
    EXPECT_EQ(ctl<QWidget>("Edit15")->parentWidget(), ctl<QFrame>("Panel1"));
}

TEST_F(MainWindowControlsTest, HintsAreTheSheetsOwn)
{
    // Three of the priority boxes share this hint, SpinEdit2 to SpinEdit4; the first and the fifth
    // have their own.
    const char* points = "Depending on priority you can have more or less points";
    struct Case {
        const char* name;
        const char* hint;
    };
    // Adjacent string literals join with nothing between them, so the space closing the first
    // piece of the Edit16 hint is needed.
    const Case cases[] = {
        {"SpinEdit1", "Depending on priority assigned you can have a different race"},
        {"SpinEdit2", points},
        {"SpinEdit3", points},
        {"SpinEdit4", points},
        {"SpinEdit5", "Depending on priority, you can start off with a givien size Ironstrider"},
        {"SpinEdit6", "Effects all skilss and rolls dependent on endurance.  This number times 5 is your HP"},
        {"SpinEdit7", "Effects all rolls requiring speed"},
        {"SpinEdit8", "Effects all rolls dependent on foresight"},
        {"SpinEdit9", "Effects all rolls dependent on thinking/learning"},
        {"SpinEdit10", "Effects all rolls dependents on social skills"},
        {"Edit1", "18-(Build+Reflexes)"},
        {"Edit2", "18-(Reflexes+Intuition)"},
        {"Edit3", "18-(Intuition+Learn)"},
        {"Edit4", "18-(Intuition+Charisma)"},
        {"ListBox1", "List of advantages the character has.  RightClick to edit"},
        {"StringGrid2", "List of skills the character has.  RightClick to edit"},
        {"StringGrid3", ""},
        {"Edit16",
         "The name ot the character. NOTE:Clan persons use their clan name as their surname, unless "
         "they have a blood name."},
        {"Edit17", "The name of the person playing this character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QWidget* w = ctl<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->toolTip(), QString::fromLatin1(c.hint));
    }
}

// Checks both sides: the fields in the first list accept typing and those in the second refuse it.
// A new field is covered only once its name is added to one of the lists.
TEST_F(MainWindowControlsTest, OnlyTheCashAndTheNamesTakeTyping)
{
    const char* typed[] = {"Edit11", "Edit16", "Edit17"};
    const char* derived[] = {"Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",
                             "Edit7",  "Edit8",  "Edit9",  "Edit10", "Edit12", "Edit13",
                             "Edit14", "Edit15", "Edit20", "Edit21", "Edit22"};
    for (const char* name : typed)
        EXPECT_FALSE(ctl<QLineEdit>(name)->isReadOnly()) << name;
    for (const char* name : derived)
        EXPECT_TRUE(ctl<QLineEdit>(name)->isReadOnly()) << name;
    // With no edit triggers, neither a click nor a key opens a cell editor.
    for (const char* name : {"StringGrid1", "StringGrid2", "StringGrid3"})
        EXPECT_EQ(ctl<QAbstractItemView>(name)->editTriggers(), QAbstractItemView::NoEditTriggers) << name;
    // The limit warning is red text.
    EXPECT_TRUE(hasRedText(ctl<QLabel>("Label21")));
}

// Compares edges rather than fixed pixel positions, so fonts and styles may change sizes as long
// as the order holds.
TEST_F(MainWindowControlsTest, RegionsStandInTheirPlaces)
{
    // geometry() is relative to the parent widget, so two boxes can be compared meaningfully only
    // if they have the same parent.
    auto box = [&](const char* name) { return ctl<QWidget>(name)->geometry(); };
    // Top row, left to right: "Basic" (or "Advancement Points" in its place), "Attributes", the
    // buttons, the skill table.
    EXPECT_EQ(box("GroupBox4"), box("GroupBox1"));
    // right() is left plus width minus one: a box at 10 that is 20 wide has right 29. A neighbour
    // starting at 30 passes, and one starting at 29 overlaps and fails.
    EXPECT_LT(box("GroupBox1").right(), box("GroupBox2").left());
    EXPECT_LT(box("GroupBox2").right(), box("Button2").left());
    EXPECT_LT(box("Button2").right(), box("StringGrid2").left());
    // The six buttons, top to bottom.
    const char* buttons[] = {"Button2", "Button1", "Button3", "Button4", "Button5", "Button6"};
    // Starts at 1 because each button is compared with the one before it: Button1 with Button2
    // first, then Button3 with Button1. The bound has to match the number of names in the array.
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(buttons[i]);
        EXPECT_EQ(box(buttons[i]).left(), box(buttons[i - 1]).left());
        EXPECT_GT(box(buttons[i]).top(), box(buttons[i - 1]).bottom());
    }
    // Middle: the characteristics, the weapon table to their right, both under the top row.
    EXPECT_GT(box("GroupBox3").top(), box("GroupBox1").bottom());
    EXPECT_LT(box("GroupBox3").right(), box("StringGrid1").left());
    // Lower row: advantage list over its point fields, gear, money over the names, skill points.
    EXPECT_GT(box("ListBox1").top(), box("GroupBox3").bottom());
    EXPECT_GT(box("Edit9").top(), box("ListBox1").bottom());
    EXPECT_LT(box("Panel1").right(), box("Edit9").left());
    // This check, the next and the last form a chain from the advantage list through the gear
    // table and Edit11 to Edit13, so each stands clear of those before it.
    EXPECT_LT(box("ListBox1").right(), box("StringGrid3").left());
    EXPECT_LT(box("StringGrid3").right(), box("Edit11").left());
    EXPECT_GT(box("Edit16").top(), box("Edit12").bottom());
    EXPECT_LT(box("Edit11").right(), box("Edit13").left());
}

} // namespace
} // namespace folio::test
