// The "Skill Packages" window as the user drives it: the panel follows the race priority, a take
// adds the package to the skill table shown in the main window, and a failed MOS check is told in
// the Info box.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "gui/base/InfoBox.h"
#include "gui/packages/SkillPackagesDialog.h"

#include <QAbstractButton>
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
    // The tests set the race priority before calling this, because opening the window is what
    // chooses the panel.
    void open()
    {
        form().showFocused();
        QApplication::processEvents();
        // Activation reaches a window asynchronously on some platforms: run it as the event does.
        form().activate();
    }

    SkillPackagesDialog& form() const { return *windows->skillPackagesDialog; }

    // Looks the control up inside this dialog, where ctl() is used for the main window. Names such
    // as "Button2" and "RadioButton1" occur in both windows, so the two must not be mixed up.
    template <class T>
    T* on(const char* name) const
    {
        return control<T>(&form(), name);
    }

    // Reads the first column from row 1 on, as row 0 holds the titles. The tests that expect no
    // skills ask isEmpty() instead.
    std::vector<std::string> skillNames() const
    {
        std::vector<std::string> names;
        const Grid& g = windows->sheet.skills;
        for (int r = 1; r < g.rowCount(); ++r)
            names.push_back(g.cell(0, r));
        return names;
    }

    // As a member it exists before GoogleTest calls SetUp() and until after TearDown().
    CatalogDirectory catalogs{"packages"};
};

TEST_F(PackagesWindowTest, PanelFollowsTheRacePriority)
{
    // Priorities 0 and 1 show the Inner Sphere panel, 2 and 4 the Clan panel. The rows alternate,
    // so each opening has to switch the panel.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {0, false}, {4, true}};
    for (auto [race, clan] : cases) {
        windows->sheet.racePriority.set(race);
        open();
        EXPECT_EQ(on<QGroupBox>("GroupBox5")->isVisible(), clan) << race;
        EXPECT_EQ(on<QGroupBox>("GroupBox2")->isVisible(), !clan) << race;
        QWidget* take = clan ? static_cast<QWidget*>(on<QPushButton>("Button6")) : on<QPushButton>("Button2");
        // QWidget::focusWidget() gives the control that has the focus within its window, even
        // while the window itself is not the active one.
        EXPECT_EQ(form().focusWidget(), take) << race;
        // Hidden again so that the next open() really shows the window anew.
        form().hide();
        QApplication::processEvents();
    }
}

TEST_F(PackagesWindowTest, ControlsStartAsLaidDown)
{
    EXPECT_EQ(on<QRadioButton>("RadioButton32")->text(), QStringLiteral("Primary Clan Warrior           20"));
    // At the start the label carries the word as well; once a training type is chosen it shows the
    // bare number, as "12" for Basic University.
    EXPECT_EQ(on<QLabel>("Cost")->text(), QStringLiteral("Cost:9"));
    EXPECT_EQ(on<QLabel>("Label9")->text(), QStringLiteral("Skill Level"));
    EXPECT_EQ(on<QLabel>("Label4")->text(), QStringLiteral("Skill Level"));
    // One button from each group. With nothing chosen at first, "Take" can be clicked without a
    // training type, and the dialog has to answer that.
    for (const char* name : {"RadioButton32", "RadioButton1", "RadioButton5", "RadioButton10"})
        EXPECT_FALSE(on<QRadioButton>(name)->isChecked()) << name;
    // The choosers start with a placeholder text that need not be their own name. Such a text is
    // no skill, and a take passes over it.
    EXPECT_EQ(on<QComboBox>("ComboBox6")->currentText(), QStringLiteral("ComboBox1"));
    EXPECT_EQ(on<QComboBox>("ComboBox8")->currentText(), QStringLiteral("ComboBox8"));
    EXPECT_FALSE(on<QComboBox>("ComboBox7")->isEnabled());
    // The item lists hold the catalog's names, in the catalog table's (sorted) order.
    QComboBox* first = on<QComboBox>("ComboBox1");
    ASSERT_EQ(first->count(), 14);
    EXPECT_EQ(first->itemText(0), QStringLiteral("Drive"));
}

TEST_F(PackagesWindowTest, ClanTakeAddsHeaderAndSkillsAndRaisesTheUsedPoints)
{
    open(); // race priority 4: Clan
    on<QRadioButton>("RadioButton32")->click();
    on<QPushButton>("Button6")->click();
    QApplication::processEvents();
    // "+" marks the header row of a package and "-" each of its ten skills. Order and spelling are
    // compared exactly.
    const std::vector<std::string> expected{"+Primary ClanWarrior Package",
                                            "-Gunnery-Ironstrider",
                                            "-Interrogation",
                                            "-Leadership",
                                            "-Medtech",
                                            "-Piloting-Ironstrider",
                                            "-Small Arms",
                                            "-Survival",
                                            "-Tactics",
                                            "-Technition-Ironstrider",
                                            "-Unarmed Combat"};
    EXPECT_EQ(skillNames(), expected);
    EXPECT_EQ(ctl<QLineEdit>("Edit8")->text(), QStringLiteral("20"));
    // The package costs 20 of the 16 points, which leaves 16 - 20 = -4: the take goes through and
    // the remainder drops below zero.
    EXPECT_EQ(ctl<QLineEdit>("Edit14")->text(), QStringLiteral("-4"));
}

TEST_F(PackagesWindowTest, InnerSphereMosFailureShowsTheMessageAndChangesNothing)
{
    windows->sheet.racePriority.set(1);
    open();
    on<QRadioButton>("RadioButton1")->click(); // Basic Academy
    on<QRadioButton>("RadioButton7")->click(); // Cavalry
    // Setting the text stands for typing into the chooser. Piloting-Vtol meets one half of the
    // Cavalry rule, but Gunnery-Conventional is missing, so the check must fail.
    on<QComboBox>("ComboBox1")->setEditText(QStringLiteral("Piloting-Vtol"));
    on<QPushButton>("Button2")->click();
    QApplication::processEvents();
    EXPECT_TRUE(windows->infoBox->isVisible());
    EXPECT_EQ(
        windows->infoBox->text(),
        "Errors: you need to take Gunnery-Conventional and either Piloting-Vtol or Drive for your MOS.  ");
    // The check comes before anything is added: neither a header row nor the cost may remain after
    // a failure.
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
    // The Cavalry rule is met across the choosers: Gunnery-Conventional in the first and Drive in
    // the eighth, so the two university choosers count as well.
    on<QComboBox>("ComboBox1")->setEditText(QStringLiteral("Gunnery-Conventional"));
    on<QComboBox>("ComboBox7")->setEditText(QStringLiteral("stealth"));
    on<QComboBox>("ComboBox8")->setEditText(QStringLiteral("Drive"));
    on<QPushButton>("Button2")->click();
    QApplication::processEvents();
    // Small Arms and Medtech come with the package without being chosen. The chosen names follow
    // in the order of the choosers, spelled as typed, and the choosers left untouched add no row.
    const std::vector<std::string> expected{"+InnerSphere Package",  "-Small Arms", "-Medtech",
                                            "-Gunnery-Conventional", "-stealth",    "-Drive"};
    EXPECT_EQ(skillNames(), expected);
    // Row 5 is "-stealth", after the header, the two fixed skills and Gunnery-Conventional. Its
    // level 1 is the one that Label7 showed for chooser 7.
    EXPECT_EQ(windows->sheet.skills.cell(1, 5), "1");
    EXPECT_EQ(ctl<QLineEdit>("Edit8")->text(), QStringLiteral("12"));
}

TEST_F(PackagesWindowTest, EveryCaptionAsTheUserReadsIt)
{
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Skill Packages"));
    // The runs of spaces inside the Clan captions are part of the text and are compared too.
    const std::pair<const char*, const char*> captions[] = {
        {"GroupBox5", "Clan"},
        {"RadioButton32", "Primary Clan Warrior           20"},
        {"RadioButton31", "Secondary Clan Warrior     12"},
        {"RadioButton30", "Clan Pilot                            16"},
        {"RadioButton29", "Clan Elemental                   16"},
        {"Button6", "Take"},
        {"GroupBox2", "InnerSphere"},
        {"GroupBox1", "Training Type"},
        {"RadioButton1", "Basic Academy"},
        {"RadioButton2", "Advanced Academy"},
        {"RadioButton3", "Basic University"},
        {"RadioButton4", "Advanced University"},
        {"GroupBox6", "MOS"},
        {"RadioButton5", "AeroSpace Pilot"},
        {"RadioButton6", "IronStrider"},
        {"RadioButton7", "Cavalry"},
        {"RadioButton8", "Infantry"},
        {"RadioButton9", "Recon"},
        {"RadioButton10", "Technition"},
        {"Button2", "Take"},
        {"Label9", "Skill Level"},
        {"Cost", "Cost:9"},
    };
    for (auto [name, caption] : captions) {
        QWidget* w = on<QWidget>(name);
        ASSERT_NE(w, nullptr) << name;
        // Stays empty for a control of another kind, which then fails the comparison, since no
        // caption in the table is empty.
        QString text;
        if (auto* group = qobject_cast<QGroupBox*>(w))
            text = group->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        EXPECT_EQ(text, QString::fromLatin1(caption)) << name;
    }
    // The Clan panel sits in GroupBox5, the choosers and the Inner Sphere "Take" in GroupBox2.
    EXPECT_EQ(on<QWidget>("RadioButton29")->parentWidget(), on<QWidget>("GroupBox5"));
    EXPECT_EQ(on<QWidget>("Button6")->parentWidget(), on<QWidget>("GroupBox5"));
    EXPECT_EQ(on<QWidget>("Button2")->parentWidget(), on<QWidget>("GroupBox2"));
    // By default, radio buttons with the same parent switch each other off. A group box of its own
    // lets the MOS choice stand beside the training type.
    EXPECT_EQ(on<QWidget>("RadioButton10")->parentWidget(), on<QWidget>("GroupBox6"));
}

TEST_F(PackagesWindowTest, ANameChosenFromTheListIsTakenAndTheWindowStaysOpen)
{
    windows->sheet.racePriority.set(1);
    open();
    on<QRadioButton>("RadioButton4")->click(); // Advanced University
    on<QRadioButton>("RadioButton9")->click(); // Recon
    QComboBox* first = on<QComboBox>("ComboBox1");
    QComboBox* eighth = on<QComboBox>("ComboBox8");
    // Picks an entry of the list instead of typing it. findText() gives -1 for a name that is not
    // in the list.
    first->setCurrentIndex(first->findText(QStringLiteral("Stealth")));
    eighth->setCurrentIndex(eighth->findText(QStringLiteral("Drive")));
    on<QComboBox>("ComboBox2")->setEditText(QStringLiteral("Stealth"));
    // One name twice is one Recon skill: the check fails and says so.
    on<QPushButton>("Button2")->click();
    QApplication::processEvents();
    EXPECT_EQ(windows->infoBox->text(),
              "Errors: For this MOS you need to take 2 of the following:  DEmolitions, "
              "Preception, Security Systems, Stealth, or Tracking");
    EXPECT_TRUE(windows->sheet.skills.isEmpty());

    // Replaces the double name. Chooser 1 keeps Stealth and chooser 8 keeps Drive for the second
    // take.
    on<QComboBox>("ComboBox2")->setEditText(QStringLiteral("Unarmed Combat"));
    QComboBox* seventh = on<QComboBox>("ComboBox7");
    seventh->setCurrentIndex(seventh->findText(QStringLiteral("Piloting-Vtol")));
    // Hidden by hand, so that finding it hidden after the second take shows that no new message
    // came up.
    windows->infoBox->hide();
    on<QRadioButton>("RadioButton7")->click(); // Cavalry: chooser 8 has Drive, 7 Piloting-Vtol
    // The MOS check ignores upper and lower case, but the skill table keeps the name as it was
    // typed.
    on<QComboBox>("ComboBox3")->setEditText(QStringLiteral("GUNNERY-CONVENTIONAL"));
    on<QPushButton>("Button2")->click();
    QApplication::processEvents();
    EXPECT_FALSE(windows->infoBox->isVisible());
    const std::vector<std::string> expected{
        "+InnerSphere Package", "-Small Arms",           "-Medtech",       "-Stealth",
        "-Unarmed Combat",      "-GUNNERY-CONVENTIONAL", "-Piloting-Vtol", "-Drive"};
    EXPECT_EQ(skillNames(), expected);
    // Rows 4, 6 and 8 hold the skills from choosers 1, 3 and 8. Their levels 3, 2 and 1 belong to
    // the place of the chooser, not to the skill.
    EXPECT_EQ(windows->sheet.skills.cell(1, 4), "3");
    EXPECT_EQ(windows->sheet.skills.cell(1, 6), "2");
    EXPECT_EQ(windows->sheet.skills.cell(1, 8), "1");
    EXPECT_EQ(ctl<QLineEdit>("Edit8")->text(), QStringLiteral("18"));
    EXPECT_TRUE(form().isVisible()); // taking a package does not close the window
}

TEST_F(PackagesWindowTest, AnAcademyAfterAUniversityLocksChoosersSevenAndEight)
{
    windows->sheet.racePriority.set(1);
    open();
    // The university comes first to unlock the two choosers; otherwise finding them locked
    // afterwards would prove nothing.
    on<QRadioButton>("RadioButton4")->click();
    EXPECT_TRUE(on<QComboBox>("ComboBox8")->isEnabled());
    on<QRadioButton>("RadioButton2")->click(); // Advanced Academy
    EXPECT_FALSE(on<QComboBox>("ComboBox7")->isEnabled());
    EXPECT_FALSE(on<QComboBox>("ComboBox8")->isEnabled());
    // The levels of choosers 1 to 8, matching Label1 to Label8. The two locked choosers show 0.
    const char* levels[] = {"3", "3", "2", "2", "1", "1", "0", "0"};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "Label" + std::to_string(i + 1);
        EXPECT_EQ(on<QLabel>(name.c_str())->text(), QString::fromLatin1(levels[i])) << name;
    }
    EXPECT_EQ(on<QLabel>("Cost")->text(), QStringLiteral("15"));
}

TEST_F(PackagesWindowTest, InnerSphereTakeWithoutATrainingTypeTellsWhyAndAddsNothing)
{
    windows->sheet.racePriority.set(1);
    open();
    // A skill is chosen, so the message must come from the missing training type and not from an
    // empty form.
    on<QComboBox>("ComboBox1")->setEditText(QStringLiteral("Drive"));
    on<QPushButton>("Button2")->click();
    QApplication::processEvents();
    EXPECT_TRUE(windows->infoBox->isVisible());
    // Turned into a std::string so that the texts are compared, whatever character type the
    // constant has.
    EXPECT_EQ(windows->infoBox->text(), std::string(kNoTrainingType));
    EXPECT_TRUE(windows->sheet.skills.isEmpty());
    EXPECT_EQ(ctl<QLineEdit>("Edit8")->text(), QStringLiteral("0"));
}

TEST_F(PackagesWindowTest, ClanTakeAfterASwitchToEvolutionModeTellsWhyAndAddsNothing)
{
    open(); // race priority 4: Clan
    // The choice is valid when it is made. The mode is looked at again when "Take" is clicked,
    // since it can change while the window is open.
    on<QRadioButton>("RadioButton30")->click();
    windows->sheet.setMode(Mode::Evolution); // the Mode window switches while this one stays open
    on<QPushButton>("Button6")->click();
    QApplication::processEvents();
    EXPECT_TRUE(windows->infoBox->isVisible());
    EXPECT_EQ(windows->infoBox->text(), std::string(kPackagesOnlyAtCreation));
    EXPECT_TRUE(windows->sheet.skills.isEmpty());
}

// Does not use the fixture, because the catalog has to be missing before the windows are created.
TEST(PackagesStartUp, AMissingSkillCatalogIsReportedAndStartUpGoesOn)
{
    CatalogDirectory empty("");
    // Must stand before createWindows(), as the error is reported while the windows are being
    // made.
    ErrorRecorder errors;
    auto windows = createWindows();
    ASSERT_NE(windows->skillPackagesDialog, nullptr);
    // Searches the messages instead of comparing the whole list, so reports about other catalogs
    // do not matter here.
    EXPECT_NE(
        std::find_if(errors.messages.begin(), errors.messages.end(),
                     [](const std::string& m) { return m.starts_with("File not found: \"Skills.Dat\""); }),
        errors.messages.end());
    auto* chooser = control<QComboBox>(windows->skillPackagesDialog.get(), "ComboBox1");
    // Without the catalog the list is empty, yet the chooser exists and keeps its placeholder
    // text.
    EXPECT_EQ(chooser->count(), 0);
    EXPECT_EQ(chooser->currentText(), QStringLiteral("ComboBox1"));
    // The start-up race priority 4 shows the Clan panel all the same.
    EXPECT_TRUE(windows->skillPackagesDialog->core().clanPanel);
}

} // namespace
} // namespace folio::test
