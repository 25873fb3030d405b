// Creation rules and totals that reach across the sheet: a race change reaching the skill table,
// applyExceptionalAdvantages ending with the totals, and recalculateMoneyTotals leaving the warning colours
// alone.
#include "core/catalog/Purchases.h"
#include "core/sheet/Sheet.h"

#include <gtest/gtest.h>

using namespace folio;

namespace {

// A sheet with one skill of each class at level 2.
struct SheetWithSkills : ::testing::Test {
    void SetUp() override
    {
        for (const char* cls : {"Athletic", "Physical", "Mental", "Social"})
            s.skills.append({std::string("Skill ") + cls, "2", "3", "", cls, "d", "0", "0"});
        s.recalculateRollModifiers();
        s.recalculateTotals();
    }

    std::array<std::string, 4> modRolls() const
    {
        return {s.skills.cell(3, 1), s.skills.cell(3, 2), s.skills.cell(3, 3), s.skills.cell(3, 4)};
    }

    Sheet s;
};

TEST_F(SheetWithSkills, RaceChangeRecomputesTheRollModifiers)
{
    // Elemental, all attributes 0: 15, 17, 18, 19, each minus level 2.
    EXPECT_EQ(modRolls(), (std::array<std::string, 4>{"13", "15", "16", "17"}));
    struct Case {
        int race;
        std::array<std::string, 4> mods;
    };
    const Case cases[] = {
        {0, {"16", "16", "16", "16"}}, // Human: 18 everywhere
        {2, {"15", "14", "15", "15"}}, // Clan Warrior: R +1, I +1
        {3, {"15", "13", "15", "15"}}, // Clan Pilot: B -1, R +2, I +1
        {4, {"13", "15", "16", "17"}}, // Elemental again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        s.racePriority.set(c.race);
        EXPECT_EQ(modRolls(), c.mods);
    }
    EXPECT_EQ(s.skillPointsUsed, "12");
}

TEST_F(SheetWithSkills, LosingAnExceptionalAdvantageReachesTheRollModifiers)
{
    s.advantages = {"EXCEPTIONAL LEARN"};
    s.applyExceptionalAdvantages();
    s.learn.set(7);
    EXPECT_EQ(s.skills.cell(3, 3), "9"); // Mental 18 - 7 = 11, minus level 2
    s.advantages.clear();
    s.applyExceptionalAdvantages();
    EXPECT_EQ(s.learn.value(), 6);
    EXPECT_EQ(s.skills.cell(3, 3), "10");
}

TEST(applyExceptionalAdvantages, EndsWithTheTotals)
{
    Sheet s;
    s.advantagePointsUsed = "3"; // total 1
    s.skillPointsUsed = "20";    // total 16
    s.applyExceptionalAdvantages();
    EXPECT_EQ(s.advantagePointsRemaining, "-2");
    EXPECT_TRUE(s.advantageRemainingRed);
    EXPECT_EQ(s.skillPointsRemaining, "-4");
    EXPECT_TRUE(s.skillRemainingRed);
}

TEST(applyExceptionalAdvantages, LiftingABoundChangesNoValueAndRunsNoRule)
{
    Sheet s;
    s.build.set(6);
    int notices = 0;
    s.addObserver([&] { ++notices; });
    s.advantages = {"Exceptional Build"};
    s.applyExceptionalAdvantages();
    EXPECT_EQ(s.build.value(), 6);
    EXPECT_EQ(s.build.upper(), 7);
    EXPECT_EQ(notices, 1); // one command, one redraw
    // A value below 7 stays when the bound comes back down.
    s.advantages.clear();
    s.applyExceptionalAdvantages();
    EXPECT_EQ(s.build.value(), 6);
    EXPECT_EQ(s.build.upper(), 6);
}

TEST(recalculateMoneyTotals, LeavesTheWarningColourToCalctotals)
{
    Sheet s;
    Grid gearCatalog{4, 1, false, 0};
    gearCatalog.rows() = {{"Rope", "50", "1/A", "d"}};
    s.gear.append({"1", "Rope"});
    recalculateMoneyTotals(s, gearCatalog, Grid{10, 2, true, 0});
    EXPECT_EQ(s.cashRemaining, "-50");
    EXPECT_FALSE(s.cashRemainingRed); // not yet
    s.recalculateTotals();
    EXPECT_TRUE(s.cashRemainingRed);
}

TEST(recalculateMoneyTotals, EveryWeaponRowCountsAndAnEmptyCatalogCountsNothing)
{
    Sheet s;
    Grid weaponCatalog{10, 2, true, 0};
    std::vector<std::string> pistol(10);
    pistol[0] = "Pistol";
    pistol[8] = "120";
    weaponCatalog.rows() = {std::vector<std::string>(10), pistol}; // row 0: the titles
    s.weapons.append({"Pistol"});
    s.weapons.append({"PISTOL"});
    const Grid noGear{4, 1, false, 0};
    recalculateMoneyTotals(s, noGear, weaponCatalog);
    EXPECT_EQ(s.weaponMoney, "240"); // no quantity: each row is one weapon

    weaponCatalog.clearAll();
    recalculateMoneyTotals(s, noGear, weaponCatalog);
    EXPECT_EQ(s.weaponMoney, "0");
}

TEST(RollModifiers, PackageRowsCountTheirCost)
{
    Sheet s;
    s.skills.append({"+Scout Package", " ", "20", "", " ", " ", " ", "0"});
    s.skills.append({"-Stealth", "1", "0", "", "Athletic", "d", "1", "0"});
    s.skills.append({"-Tracking", "2", "0", "", "Mental", "d", "2", "0"});
    s.recalculateRollModifiers();
    EXPECT_EQ(s.skillPointsUsed, "20");
    EXPECT_EQ(s.skills.cell(3, 2), "14"); // Athletic 15 - 1
    EXPECT_EQ(s.skills.cell(3, 3), "16"); // Mental 18 - 2
    // Edit8 moved, the remaining points wait for recalculateTotals.
    EXPECT_EQ(s.skillPointsRemaining, "16");
}

} // namespace
