// The "Skill Packages" window as the user drives it: the panel follows the race priority, a take
// adds the package to the skill table shown in the main window, and a failed MOS check is told in
// the Info box.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "app/Unit3.h"
#include "packages/Unit10.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

namespace folio::test {
namespace {

// A program started in a working directory that holds a small skill catalog.
class PackagesWindowTest : public ProgramTest {
protected:
    // Opening settles which panel shows, going by the race priority of that moment, so a test sets
    // the priority before it calls this. FormActivate may run twice here, once from the events and
    // once from the direct call.
    void open()
    {
        form().showFocused();
        QApplication::processEvents();
        // Activation reaches a window asynchronously on some platforms: run it as the event does.
        form().FormActivate();
    }

    TForm10& form() const { return *windows->form10; }

    // Looks a control up by object name in the packages window; the tests read the main window's
    // fields through ctl() instead.
    template <class T>
    T* on(const char* name) const
    {
        return control<T>(&form(), name);
    }

    // The names as the sheet holds them, read from column 0. Row 0 is passed over, so names[0] is
    // row 1 of the grid, and a sheet with no further rows gives an empty vector.
    std::vector<std::string> skillNames() const
    {
        std::vector<std::string> names;
        const Grid& g = windows->sheet.skills;
        for (int r = 1; r < g.rowCount(); ++r)
            names.push_back(g.cell(0, r));
        return names;
    }

    // As a member it is built before GoogleTest calls SetUp and goes only after TearDown, so the
    // catalog is there for the whole life of a test.
    CatalogDirectory catalogs{"packages"};
};

TEST_F(PackagesWindowTest, PanelFollowsTheRacePriority)
{
    // Clan and other priorities alternate, and start-up stands at 4 (Clan), so each opening has to
    // switch the panel that the one before left.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {0, false}, {4, true}};
    for (auto [race, clan] : cases) {
        windows->sheet.racePriority.set(race);
        open();
        EXPECT_EQ(on<QGroupBox>("GroupBox5")->isVisible(), clan) << race;
        EXPECT_EQ(on<QGroupBox>("GroupBox2")->isVisible(), !clan) << race;
        QWidget* take = clan ? static_cast<QWidget*>(on<QPushButton>("Button6")) : on<QPushButton>("Button2");
        // The window's own focusWidget() is asked, not the application's, so the check holds even
        // where the platform does not make the window active.
        EXPECT_EQ(form().focusWidget(), take) << race;
        form().hide();
        QApplication::processEvents();
    }
}

TEST_F(PackagesWindowTest, ControlsStartAsLaidDown)
{
    EXPECT_EQ(on<QRadioButton>("RadioButton32")->text(), QStringLiteral("Primary Clan Warrior           20"));
    EXPECT_EQ(on<QLabel>("Cost")->text(), QStringLiteral("Cost:9"));
    EXPECT_EQ(on<QLabel>("Label9")->text(), QStringLiteral("Skill Level"));
    EXPECT_EQ(on<QLabel>("Label4")->text(), QStringLiteral("Skill Level"));
    for (const char* name : {"RadioButton32", "RadioButton1", "RadioButton5", "RadioButton10"})
        EXPECT_FALSE(on<QRadioButton>(name)->isChecked()) << name;
    EXPECT_EQ(on<QComboBox>("ComboBox6")->currentText(), QStringLiteral("ComboBox1"));
    EXPECT_EQ(on<QComboBox>("ComboBox8")->currentText(), QStringLiteral("ComboBox8"));
    // It stays disabled until a university is chosen.
    EXPECT_FALSE(on<QComboBox>("ComboBox7")->isEnabled());
    // The item lists hold the catalog's names, in the catalog table's (sorted) order.
    QComboBox* first = on<QComboBox>("ComboBox1");
    // An ASSERT, so that a short list ends the test here before its first entry is read.
    ASSERT_EQ(first->count(), 14);
    EXPECT_EQ(first->itemText(0), QStringLiteral("Drive"));
}

TEST_F(PackagesWindowTest, ClanTakeAddsHeaderAndSkillsAndRaisesTheUsedPoints)
{
    open(); // race priority 4: Clan
    on<QRadioButton>("RadioButton32")->click();
    on<QPushButton>("Button6")->click();
    QApplication::processEvents();
    // The header row carries a "+", the skills it brings a "-".
    const std::vector<std::string> expected{"+Primary ClanWarrior Package", "-Gunnery-Ironstrider", "-Interrogation",
                                            "-Leadership", "-Medtech", "-Piloting-Ironstrider", "-Small Arms",
                                            "-Survival", "-Tactics", "-Technition-Ironstrider", "-Unarmed Combat"};
    EXPECT_EQ(skillNames(), expected);
    // The 20 is the cost in the radio button's caption. Edit14 falls below zero, and the take goes
    // through all the same.
    EXPECT_EQ(ctl<QLineEdit>("Edit8")->text(), QStringLiteral("20"));
    EXPECT_EQ(ctl<QLineEdit>("Edit14")->text(), QStringLiteral("-4"));
}

TEST_F(PackagesWindowTest, InnerSphereMosFailureShowsTheMessageAndChangesNothing)
{
    windows->sheet.racePriority.set(1);
    open();
    on<QRadioButton>("RadioButton1")->click(); // Basic Academy
    on<QRadioButton>("RadioButton7")->click(); // Cavalry
    // Half of what the Cavalry check asks for: one of the either-or pair is there,
    // Gunnery-Conventional is not.
    on<QComboBox>("ComboBox1")->setEditText(QStringLiteral("Piloting-Vtol"));
    on<QPushButton>("Button2")->click();
    QApplication::processEvents();
    EXPECT_TRUE(windows->form3->isVisible());
    EXPECT_EQ(windows->form3->text(),
              "Errors: you need to take Gunnery-Conventional and either Piloting-Vtol or Drive for your MOS.  ");
    // A failed check leaves no part of the package behind, not even its header row, and no points
    // are counted.
    EXPECT_TRUE(windows->sheet.skills.isEmpty());
    EXPECT_EQ(ctl<QLineEdit>("Edit8")->text(), QStringLiteral("0"));
}

TEST_F(PackagesWindowTest, UniversityTakesChoosersSevenAndEight)
{
    windows->sheet.racePriority.set(0);
    open();
    on<QRadioButton>("RadioButton3")->click(); // Basic University
    EXPECT_TRUE(on<QComboBox>("ComboBox7")->isEnabled());
    EXPECT_EQ(on<QLabel>("Cost")->text(), QStringLiteral("12"));
    EXPECT_EQ(on<QLabel>("Label7")->text(), QStringLiteral("1"));
    on<QRadioButton>("RadioButton7")->click(); // Cavalry
    // Gunnery-Conventional here and Drive in ComboBox8 together meet the Cavalry check, so the
    // take succeeds.
    on<QComboBox>("ComboBox1")->setEditText(QStringLiteral("Gunnery-Conventional"));
    on<QComboBox>("ComboBox7")->setEditText(QStringLiteral("stealth"));
    on<QComboBox>("ComboBox8")->setEditText(QStringLiteral("Drive"));
    on<QPushButton>("Button2")->click();
    QApplication::processEvents();
    // The package's own skills come first, then the choosers' texts in the order 1, 7, 8.
    const std::vector<std::string> expected{"+InnerSphere Package", "-Small Arms", "-Medtech",
                                            "-Gunnery-Conventional", "-stealth", "-Drive"};
    EXPECT_EQ(skillNames(), expected);
    // Row 5 is "-stealth", the fifth name above, since the names start at row 1; column 1 holds
    // its level.
    EXPECT_EQ(windows->sheet.skills.cell(1, 5), "1");
    EXPECT_EQ(ctl<QLineEdit>("Edit8")->text(), QStringLiteral("12"));
}

TEST(PackagesStartUp, AMissingSkillCatalogIsReportedAndStartUpGoesOn)
{
    // The directory and the recorder must stand before createWindows(), which looks for the
    // catalog and reports its absence while it runs.
    CatalogDirectory empty("");
    ErrorRecorder errors;
    auto windows = createWindows();
    ASSERT_NE(windows->form10, nullptr);
    EXPECT_NE(std::find(errors.messages.begin(), errors.messages.end(), "File not found"), errors.messages.end());
    auto* chooser = control<QComboBox>(windows->form10.get(), "ComboBox1");
    // The list is empty, yet the chooser keeps the text it was laid down with.
    EXPECT_EQ(chooser->count(), 0);
    EXPECT_EQ(chooser->currentText(), QStringLiteral("ComboBox1"));
    // The start-up race priority 4 shows the Clan panel all the same.
    EXPECT_TRUE(windows->form10->core().clanPanel);
}

} // namespace
} // namespace folio::test
