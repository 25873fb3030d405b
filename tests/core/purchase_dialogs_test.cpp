#include "core/base/Errors.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/PurchaseDialogs.h"
#include "core/sheet/ListCommands.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

using namespace folio;
using namespace folio::test;
namespace fs = std::filesystem;

namespace {

// Catalog files in a scratch directory that is the working directory during the test.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("folio-dialogs-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        previous_ = fs::current_path();
        fs::current_path(dir_);
        write("Advan.dat", crlf({"Keen Eyes", "Sees far", "1", "ExtraEdge", "One more Edge", "2"}));
        write("gear.Dat", crlf({"Rope", "15", "3/B", "Braided rope", "Lamp", "12", "2/b", "Hand lamp", "Odd",
                                "1", "9/Z", "Unlisted code"}));
        write("Weapon.Dat",
              crlf({"Pistol", "Small Arms", "2d6", "5", "10", "20", "12", "1/A", "20",  "A pistol",
                    "Axe",    "Blade",      "1d6", "",  "",   "",   "",   "2/A", "100", "An axe"}));
        write("Skills.Dat",
              crlf({"Swimming", "Crossing water", "Athletic", "Cooking", "Field meals", "Mental"}));
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    void remove(const std::string& name) { fs::remove(dir_ / name); }

    Sheet s;
    Catalogs c;

private:
    fs::path dir_;
    fs::path previous_;
};

// ---- Advantages ----

TEST_F(Dialogs, AdvantageDialog)
{
    AdvantagePurchase d(s, c);
    d.selected = 1;
    d.activate();
    EXPECT_EQ(d.selected, -1);
    EXPECT_FALSE(d.awardedVisible);
    EXPECT_EQ(column(d.table(), 0), (Names{"ExtraEdge", "Keen Eyes"}));
    EXPECT_EQ(d.addSelected(), std::nullopt); // nothing selected
    EXPECT_TRUE(s.advantages.empty());

    d.select(0);
    EXPECT_EQ(d.description, "One more Edge");
    EXPECT_EQ(d.cost, "2");
    d.addSelected();
    EXPECT_EQ(s.advantages, (Names{"ExtraEdge"}));
    EXPECT_EQ(s.edge, "2");
    EXPECT_EQ(s.advantagePointsUsed, "2");

    // A cost the dialog shows that is no number stops the addition; nothing changed.
    d.cost = "two";
    EXPECT_THROW(d.addSelected(), ConversionError);
    EXPECT_EQ(s.advantages.size(), 1u);
    EXPECT_EQ(s.edge, "2");
}

TEST_F(Dialogs, AdvantageDialogInEvolutionMode)
{
    AdvantagePurchase d(s, c);
    d.awarded = true; // ticked earlier; the box keeps its state
    d.activate();
    d.select(1);
    d.addSelected();
    EXPECT_EQ(s.advantagePointsUsed, "1"); // creation mode charges whatever the box says

    s.setMode(Mode::Evolution);
    d.activate();
    EXPECT_TRUE(d.awardedVisible);
    d.select(1);
    EXPECT_EQ(d.addSelected(), std::nullopt);
    EXPECT_EQ(s.advantagePointsUsed, "1");
    d.awarded = false;
    EXPECT_EQ(d.addSelected(), "You Need 10 points");
    EXPECT_EQ(s.advantages.size(), 2u);
}

TEST_F(Dialogs, MissingCatalogOnActivation)
{
    AdvantagePurchase d(s, c);
    d.activate();
    d.select(1);
    remove("Advan.dat");
    try {
        d.activate();
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(std::string_view(e.what()).starts_with("File not found: \"Advan.dat\" (looked in "))
            << e.what();
    }
    EXPECT_EQ(d.selected, -1);
    EXPECT_EQ(d.table().rowCount(), 2);
    EXPECT_TRUE(d.table().isEmpty());
    EXPECT_EQ(d.addSelected(), std::nullopt);
    EXPECT_TRUE(s.advantages.empty());
}

// Activation drops the selection: description, cost and the other shown values of the entry that
// was selected go with it, so the dialog never describes an entry "Add" would not take.
TEST_F(Dialogs, ActivationClearsWhatTheDroppedSelectionShowed)
{
    AdvantagePurchase advantage(s, c);
    advantage.activate();
    advantage.select(0);
    ASSERT_EQ(advantage.description, "One more Edge");
    advantage.activate();
    EXPECT_EQ(advantage.description, "");
    EXPECT_EQ(advantage.cost, "");

    GearPurchase gear(s, c);
    gear.activate();
    gear.select(2);
    ASSERT_EQ(gear.code, "3/B");
    gear.activate();
    EXPECT_EQ(gear.description, "");
    EXPECT_EQ(gear.cost, "");
    EXPECT_EQ(gear.code, "");

    SkillLearning skill(s, c);
    skill.activate();
    skill.setLevel(2);
    skill.select(0);
    ASSERT_EQ(skill.description, "Field meals");
    skill.activate();
    EXPECT_EQ(skill.description, "");
    EXPECT_EQ(skill.field, "");
    EXPECT_EQ(skill.cost, "3"); // the cost belongs to the level, not to the entry
}

// ---- Gear ----

TEST_F(Dialogs, GearDialogAvailability)
{
    GearPurchase d(s, c);
    d.activate();
    EXPECT_EQ(column(d.table(), 0), (Names{"Lamp", "Odd", "Rope"}));
    d.setCodeTicked(6, true); // "3/B"

    d.select(2); // Rope, 3/B
    EXPECT_EQ(d.description, "Braided rope");
    EXPECT_EQ(d.cost, "15");
    EXPECT_FALSE(d.availability.warning);
    d.select(0); // Lamp, "2/b"
    EXPECT_TRUE(d.availability.warning);
    d.addSelected();
    EXPECT_TRUE(s.gear.isEmpty());

    d.setCodeTicked(5, true); // "2/B": the warning goes at once
    EXPECT_FALSE(d.availability.warning);
    d.setCodeTicked(5, false);
    EXPECT_TRUE(d.availability.warning);

    d.select(1); // unlisted code: the warning was about the earlier item and goes
    EXPECT_FALSE(d.availability.warning);

    d.setVerifyAvailability(false);
    EXPECT_FALSE(d.availability.warning);
    d.addSelected();
    d.addSelected();
    EXPECT_EQ(column(s.gear, 1), (Names{"", "Odd"}));
    EXPECT_EQ(column(s.gear, 0), (Names{"", "2"}));
    EXPECT_EQ(s.gearMoney, "2");
}

TEST_F(Dialogs, GearWarningGoesWithTheSelection)
{
    GearPurchase d(s, c);
    d.activate();
    d.select(2);
    ASSERT_TRUE(d.availability.warning);
    d.activate(); // the dialog opened again: nothing selected, nothing about the earlier item
    EXPECT_EQ(d.selected, -1);
    EXPECT_FALSE(d.availability.warning);
    EXPECT_EQ(d.description, "");
    EXPECT_EQ(d.code, "");
    d.setCodeTicked(6, true); // no item selected: nothing is checked
    EXPECT_FALSE(d.availability.warning);
    d.select(2);
    EXPECT_FALSE(d.availability.warning);
    d.addSelected();
    EXPECT_EQ(column(s.gear, 1), (Names{"", "Rope"}));
}

// ---- Weapons ----

TEST_F(Dialogs, WeaponDialogActivationChecksTheFirstWeapon)
{
    WeaponPurchase d(s, c);
    CountingProgress progress;
    c.sortProgress = &progress;
    d.activate();
    EXPECT_EQ(column(d.table(), 0), (Names{"Weapon", "Pistol", "Axe"}));
    EXPECT_EQ(d.table().currentRow(), 1);
    EXPECT_TRUE(d.availability.warning); // "1/A" is not ticked
    d.addSelected();
    EXPECT_TRUE(s.weapons.isEmpty());

    d.setCodeTicked(0, true);
    EXPECT_FALSE(d.availability.warning);
    d.addSelected(); // buys the current row without a click
    EXPECT_EQ(column(s.weapons, 0), (Names{"", "Pistol"}));
    EXPECT_EQ(s.weaponMoney, "20");

    d.selectCell(3, 2);
    EXPECT_EQ(d.description, "An axe");
    EXPECT_EQ(d.cost, "100");
    EXPECT_TRUE(d.availability.warning);
    d.setVerifyAvailability(false);
    EXPECT_FALSE(d.codeListEnabled());
    EXPECT_FALSE(d.availability.warning);
    d.addSelected();
    EXPECT_EQ(column(s.weapons, 0), (Names{"", "Pistol", "Axe"}));
}

TEST_F(Dialogs, WeaponDialogSortsAsTextUnderTheTitles)
{
    WeaponPurchase d(s, c);
    d.activate();
    d.selectCell(8, 2);
    EXPECT_EQ(d.sortProgressMaximum(), 9);
    CountingProgress progress;
    c.sortProgress = &progress;
    d.sortByCurrentColumn();
    EXPECT_EQ(column(d.table(), 8), (Names{"Cost", "100", "20"}));
    EXPECT_EQ(d.table().currentRow(), 2);
    EXPECT_EQ(d.table().currentCol(), 8);
    EXPECT_GT(progress.value, 0);
    d.activate(); // the file's order again
    EXPECT_EQ(column(d.table(), 0), (Names{"Weapon", "Pistol", "Axe"}));
}

// What the dialog shows is the weapon "Add" buys: the one in the current row, also after a sort
// moved another weapon into it and after an activation moved the current row back to the top.
TEST_F(Dialogs, WeaponDialogShowsTheWeaponAddBuys)
{
    WeaponPurchase d(s, c);
    d.activate();
    EXPECT_EQ(d.description, "A pistol");
    d.setCodeTicked(1, true); // "2/A": the axe is available, the pistol is not
    d.selectCell(8, 2);
    ASSERT_EQ(d.description, "An axe");
    ASSERT_FALSE(d.availability.warning);

    d.sortByCurrentColumn(); // by cost as text: "100" (the axe) first, the pistol into row 2
    EXPECT_EQ(d.table().cell(0, 2), "Pistol");
    EXPECT_EQ(d.description, "A pistol");
    EXPECT_EQ(d.cost, "20");
    EXPECT_EQ(d.code, "1/A");
    EXPECT_TRUE(d.availability.warning);
    d.addSelected();
    EXPECT_TRUE(s.weapons.isEmpty()); // the pistol is not available: nothing bought

    d.selectCell(8, 1);
    d.activate(); // row 1 again, the pistol in file order
    EXPECT_EQ(d.description, "A pistol");
    EXPECT_EQ(d.code, "1/A");

    remove("Weapon.Dat");
    EXPECT_THROW(d.activate(), FileError);
    EXPECT_EQ(d.description, ""); // no weapon left to describe
    EXPECT_EQ(d.cost, "");
    EXPECT_EQ(d.code, "");
}

TEST_F(Dialogs, WeaponDialogWithAMissingCatalog)
{
    WeaponPurchase d(s, c);
    d.activate();
    d.setVerifyAvailability(false);
    d.setVerifyAvailability(true);
    ASSERT_TRUE(d.availability.warning);
    d.setCodeTicked(0, true);
    ASSERT_FALSE(d.availability.warning);
    remove("Weapon.Dat");
    EXPECT_THROW(d.activate(), FileError);
    EXPECT_EQ(d.table().rowCount(), 2);
    EXPECT_EQ(d.table().cell(0, 0), "Weapon");
    EXPECT_TRUE(d.table().isEmpty());
    EXPECT_FALSE(d.availability.warning);
    d.selectCell(0, 1); // a row without a name: nothing happens
    EXPECT_EQ(d.description, "");
}

// ---- Learn Skills ----

TEST_F(Dialogs, LearnSkillsCostFollowsTheLevel)
{
    SkillLearning d(s, c);
    d.activate();
    const std::pair<int, const char*> costs[] = {{1, "1"}, {2, "3"}, {3, "6"}, {0, "0"}, {-2, "0"}};
    for (auto [level, cost] : costs) {
        d.setLevel(level);
        EXPECT_EQ(d.cost, cost) << level;
    }
    d.setLevel(2);
    d.cost = "4"; // typed by the user
    d.activate();
    EXPECT_EQ(d.cost, "4");

    d.select(0);
    EXPECT_EQ(d.description, "Field meals");
    EXPECT_EQ(d.field, "Mental");
    EXPECT_FALSE(d.awardedVisible);
    d.addSelected();
    EXPECT_EQ(s.skills.row(1), (Grid::Row{"Cooking", "2", "4", "16", "Mental", "Field meals", "0", "0"}));
    EXPECT_EQ(s.skillPointsUsed, "4");
}

TEST_F(Dialogs, LearnSkillsNeverShowsTheOtherModesPrice)
{
    SkillLearning d(s, c);
    d.activate();
    d.setLevel(1);
    ASSERT_EQ(d.cost, "1");
    s.setMode(Mode::Evolution);
    d.activate();
    EXPECT_EQ(d.level(), 1);
    EXPECT_TRUE(d.levelReadOnly);
    EXPECT_EQ(d.cost, "0");
    s.setMode(Mode::Creation);
    d.activate();
    EXPECT_FALSE(d.levelReadOnly);
    EXPECT_EQ(d.cost, "1");
}

TEST_F(Dialogs, LearnSkillsAddWithoutSelectionRecomputesNothing)
{
    SkillLearning d(s, c);
    d.activate();
    s.skillPointsUsed = "5";
    EXPECT_EQ(d.addSelected(), std::nullopt);
    EXPECT_TRUE(s.skills.isEmpty());
    EXPECT_EQ(s.skillPointsUsed, "5");
}

TEST_F(Dialogs, LearnSkillsInEvolutionMode)
{
    SkillLearning d(s, c);
    d.activate();
    d.setLevel(4);
    s.setMode(Mode::Evolution);
    s.advancementTotal.set(15);
    d.activate();
    d.select(1);
    EXPECT_TRUE(d.awardedVisible);
    EXPECT_EQ(d.addSelected(), std::nullopt);
    EXPECT_EQ(s.skills.row(1),
              (Grid::Row{"Swimming", "1", "0", "14", "Athletic", "Crossing water", "0", "0"}));
    EXPECT_EQ(s.advancementUsed, "10");
    EXPECT_EQ(s.advancementLeft, "5");
    EXPECT_EQ(d.addSelected(), "You need 10 advancement points to buy a new skill.");
    d.awarded = true;
    EXPECT_EQ(d.addSelected(), std::nullopt);
    EXPECT_EQ(s.skills.cell(6, 2), "1");
    EXPECT_EQ(s.advancementLeft, "5");
}

// ---- Edit Skill ----

TEST_F(Dialogs, EditSkillBoundsAndCost)
{
    s.skills.append({"-Tactics", "2", "0", "", "Mental", "Plans", "1", "3"});
    s.skills.append({"Cooking", "2", "3", "", "Mental", "Meals", "0", "0"});
    s.recalculateRollModifiers();
    SkillEditing d;

    s.skills.setCurrent(0, 1);
    d.open(*editSkill(s));
    EXPECT_EQ(d.level.lower(), 1);
    EXPECT_EQ(d.level.value(), 2);
    EXPECT_EQ(d.newCost, "2"); // from free level 1 to 2
    d.level.set(0);
    EXPECT_EQ(d.level.value(), 1);
    EXPECT_EQ(d.newCost, "0");

    // The next skill has the same level as the field shows: its own cost all the same.
    d.level.set(2);
    s.skills.setCurrent(0, 2);
    d.open(*editSkill(s));
    EXPECT_EQ(d.level.lower(), 0);
    EXPECT_EQ(d.newCost, "3");
    d.level.set(4);
    EXPECT_EQ(d.newCost, "10");
    EXPECT_EQ(d.save(s), std::nullopt);
    EXPECT_EQ(s.skills.cell(1, 2), "4");
    EXPECT_EQ(s.skills.cell(2, 2), "10");
    EXPECT_EQ(s.skillPointsUsed, "10");
}

TEST_F(Dialogs, EditSkillSaveAfterTheRowMoved)
{
    s.skills.append({"Swimming", "1", "1", "", "Athletic", "", "0", "0"});
    s.skills.append({"Cooking", "2", "3", "", "Mental", "Meals", "0", "0"});
    SkillEditing d;
    s.skills.setCurrent(0, 2);
    d.open(*editSkill(s));
    d.level.set(5);
    d.asp = 7;
    s.skills.setCurrent(0, 1);
    deleteSkill(s); // Cooking moves up to row 1
    const InfoText info = d.save(s);
    ASSERT_TRUE(info);
    EXPECT_EQ(s.skills.row(1), (Grid::Row{"Cooking", "2", "3", "16", "Mental", "Meals", "0", "0"}));
}

TEST_F(Dialogs, EditSkillKeepsALevelAboveTwenty)
{
    // Raised past 20 in evolution mode: opening the row to change its points must not lower it.
    s.skills.append({"Cooking", "25", "72", "", "Mental", "Meals", "22", "4"});
    s.skills.append({"Swimming", "3", "6", "", "Athletic", "", "0", "0"});
    SkillEditing d;
    s.skills.setCurrent(0, 1);
    d.open(*editSkill(s));
    EXPECT_EQ(d.level.upper(), 25);
    EXPECT_EQ(d.level.value(), 25);
    EXPECT_EQ(d.newCost, "72"); // 23 + 24 + 25
    d.asp = 9;
    EXPECT_EQ(d.save(s), std::nullopt);
    EXPECT_EQ(s.skills.row(1)[1], "25");
    EXPECT_EQ(s.skills.row(1)[7], "9");
    d.level.set(30);
    EXPECT_EQ(d.level.value(), 25);

    // The next skill has the usual bound again.
    s.skills.setCurrent(0, 2);
    d.open(*editSkill(s));
    EXPECT_EQ(d.level.upper(), 20);
    d.level.set(30);
    EXPECT_EQ(d.level.value(), 20);
}

} // namespace
