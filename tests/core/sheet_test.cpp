/*
 * Drives a Sheet through its fields and checks the text, colour flags and bounds that its rules
 * leave behind. Setting a priority or attribute runs the dependent rules at once, while edits to
 * plain strings, skill rows or the advantage list wait for a call such as recalculateTotals,
 * recalculateRollModifiers or applyExceptionalAdvantages. The roll modifiers yield the skill
 * points used, which the totals then subtract, so the tests call those two in that order. Expected
 * numbers start from an Elemental with all attributes 0.
 */
#include "core/base/Text.h"
#include "core/catalog/Purchases.h"
#include "core/sheet/Sheet.h"

#include <gtest/gtest.h>

using namespace folio;

namespace {

// Writes the values one at a time, so the rules run for each field that changes and see a mixture
// of old and new values until the last is set.
void setPriorities(Sheet& s, std::array<int, 5> v)
{
    auto fields = s.priorities();
    for (std::size_t i = 0; i < 5; ++i)
        fields[i]->set(v[i]);
}

void setAttributes(Sheet& s, std::array<int, 5> v)
{
    auto fields = s.attributes();
    for (std::size_t i = 0; i < 5; ++i)
        fields[i]->set(v[i]);
}

// Leaves column 3, the roll, empty. The row goes straight into the grid, so the caller runs
// recalculateRollModifiers to fill that cell and count the cost.
void addSkill(Sheet& s, const std::string& name, const std::string& level, const std::string& cost,
              const std::string& cls)
{
    s.skills.append({name, level, cost, "", cls, "desc", "0", "0"});
}

} // namespace

TEST(Sheet, StartValues)
{
    Sheet s;
    EXPECT_EQ(s.race, "Elemental");
    EXPECT_EQ(s.attributePool, "27");
    EXPECT_EQ(s.skillPool, "16");
    EXPECT_EQ(s.advantagePool, "1");
    EXPECT_EQ(s.ironstriderClass, "None");
    EXPECT_EQ(s.raceModifiers, (std::array<std::string, 5>{"+2", "+1", "", "", "-1"}));
    // Each characteristic is 18 minus two attributes and their race modifiers. Athletic takes
    // Build and Reflexes, 18 - (2 + 1) = 15; Physical takes Reflexes and Intuition, 18 - (1 + 0) =
    // 17; Social ends at 18 - (0 - 1) = 19.
    EXPECT_EQ(s.athletic, "15");
    EXPECT_EQ(s.physical, "17");
    EXPECT_EQ(s.mental, "18");
    EXPECT_EQ(s.social, "19");
    EXPECT_EQ(s.advantagePointsTotal, "1");
    EXPECT_EQ(s.advantagePointsRemaining, "1");
    EXPECT_EQ(s.skillPointsTotal, "16");
    EXPECT_EQ(s.skillPointsRemaining, "16");
    EXPECT_EQ(s.cashRemaining, "0");
    EXPECT_EQ(s.pointsUsed, "10");
    EXPECT_EQ(s.limitWarning, "");
    EXPECT_EQ(s.priorityRed, (std::array<bool, 5>{}));
    EXPECT_EQ(s.mode, Mode::Creation);
    EXPECT_EQ(s.prioritySystem, PrioritySystem::Standard);
    EXPECT_TRUE(s.skills.isEmpty());
    // Row 0 holds the titles and row 1 is the blank row that the first append fills, so an empty
    // table still has two rows.
    EXPECT_EQ(s.skills.rowCount(), 2);
    EXPECT_EQ(s.skills.currentRow(), 1);
}

TEST(Priorities, EachValueSelectsItsRow)
{
    struct Row {
        int v;
        const char* race;
        const char* attr;
        const char* skill;
        const char* adv;
        const char* strider;
    };
    const Row rows[] = {
        {0, "Human", "18", "8", "0", "None"},           {1, "Human", "21", "12", "1", "Light"},
        {2, "Clan Warrior", "24", "16", "2", "Medium"}, {3, "Clan Pilot", "27", "20", "3", "Heavy"},
        {4, "Elemental", "30", "24", "4", "Assult"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.v);
        Sheet s;
        // move every priority away first so that setting r.v is always a change
        setPriorities(
            s, {r.v == 0 ? 1 : 0, r.v == 0 ? 1 : 0, r.v == 0 ? 1 : 0, r.v == 0 ? 1 : 0, r.v == 0 ? 1 : 0});
        setPriorities(s, {r.v, r.v, r.v, r.v, r.v});
        EXPECT_EQ(s.race, r.race);
        EXPECT_EQ(s.attributePool, r.attr);
        EXPECT_EQ(s.skillPool, r.skill);
        EXPECT_EQ(s.skillPointsTotal, r.skill);
        EXPECT_EQ(s.advantagePool, r.adv);
        EXPECT_EQ(s.advantagePointsTotal, r.adv);
        EXPECT_EQ(s.ironstriderClass, r.strider);
    }
}

TEST(Priorities, RaceChangeRewritesAllModifiersAndCharacteristics)
{
    struct Case {
        int priority;
        std::array<std::string, 5> mods;
        std::array<const char*, 4> ch;
    };
    // attributes 1,2,3,1,2 to make every modifier visible in the characteristics
    const Case cases[] = {
        {0, {"", "", "", "", ""}, {"15", "13", "14", "13"}},
        {1, {"", "", "", "", ""}, {"15", "13", "14", "13"}},
        {2, {"", "+1", "+1", "", ""}, {"14", "11", "13", "12"}},
        {3, {"-1", "+2", "+1", "", ""}, {"14", "10", "13", "12"}},
        {4, {"+2", "+1", "", "", "-1"}, {"12", "12", "14", "14"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priority);
        Sheet s;
        setAttributes(s, {1, 2, 3, 1, 2});
        // A new sheet already has race priority 4, and setting an equal value runs no rule, so the
        // Elemental case has to pass through 3 first.
        s.racePriority.set(c.priority == 4 ? 3 : 4);
        s.racePriority.set(c.priority);
        EXPECT_EQ(s.raceModifiers, c.mods);
        EXPECT_EQ(s.athletic, c.ch[0]);
        EXPECT_EQ(s.physical, c.ch[1]);
        EXPECT_EQ(s.mental, c.ch[2]);
        EXPECT_EQ(s.social, c.ch[3]);
    }
}

TEST(Priorities, StandardMarksEqualValuesRed)
{
    Sheet s;
    setPriorities(s, {4, 4, 2, 1, 0});
    EXPECT_EQ(s.priorityRed, (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(s.pointsUsed, "11");
    EXPECT_TRUE(s.pointsUsedRed); // computed in both systems, shown only under 10 Point System
    // Only the second priority changes, yet the mark on the first must go too, so a change to one
    // field re-evaluates the others.
    setPriorities(s, {4, 3, 2, 1, 0});
    EXPECT_EQ(s.priorityRed, (std::array<bool, 5>{}));
}

TEST(Priorities, TenPointSystemWarnsOnlyAboveTen)
{
    Sheet s;
    s.tenPointSystemChosen();
    setPriorities(s, {4, 4, 2, 0, 0});
    EXPECT_EQ(s.priorityRed, (std::array<bool, 5>{}));
    EXPECT_EQ(s.pointsUsed, "10");
    EXPECT_FALSE(s.pointsUsedRed);
    // The sum goes from 10 to 11, 12 and back to 11, so the last step lowers a value and still has
    // to leave the warning on.
    s.ironstriderPriority.set(1);
    s.advantagePriority.set(1);
    s.ironstriderPriority.set(0);
    EXPECT_EQ(s.pointsUsed, "11");
    EXPECT_TRUE(s.pointsUsedRed);
    EXPECT_EQ(s.priorityRed, (std::array<bool, 5>{}));
    // the pools follow the values in either system
    EXPECT_EQ(s.race, "Elemental");
    EXPECT_EQ(s.attributePool, "30");

    // back to Standard: repeated values turn red at once
    s.standardSystemChosen();
    EXPECT_EQ(s.prioritySystem, PrioritySystem::Standard);
    EXPECT_EQ(s.priorityRed, (std::array<bool, 5>{true, true, false, false, false}));
}

TEST(Priorities, SkillPriorityResetsTotalAndRemaining)
{
    Sheet s;
    addSkill(s, "Tactics", "2", "3", "Mental");
    s.recalculateRollModifiers();
    s.recalculateTotals();
    EXPECT_EQ(s.skillPointsRemaining, "13");
    // No call to recalculateTotals follows: set alone refreshes the remainder and keeps the 3
    // points used, 24 - 3 = 21 after 16 - 3 = 13.
    s.skillPriority.set(4);
    EXPECT_EQ(s.skillPool, "24");
    EXPECT_EQ(s.skillPointsTotal, "24");
    EXPECT_EQ(s.skillPointsRemaining, "21");
}

TEST(IntFields, ClampToBoundsAndRunRulesOnlyOnChange)
{
    Sheet s;
    EXPECT_FALSE(s.racePriority.set(9)); // 4 already: clamped to 4, no change
    EXPECT_EQ(s.racePriority.value(), 4);
    EXPECT_TRUE(s.racePriority.set(-5));
    EXPECT_EQ(s.racePriority.value(), 0);
    EXPECT_EQ(s.race, "Human");
    // the advancement total has no bounds
    EXPECT_TRUE(s.advancementTotal.set(123456));
    EXPECT_EQ(s.advancementTotal.value(), 123456);
}

TEST(Attributes, LimitWarningCountsIntuitionTwice)
{
    Sheet s;
    s.attributePriority.set(0); // pool 18
    setAttributes(s, {3, 3, 3, 3, 3});
    EXPECT_EQ(s.limitWarning, ""); // 3+3+6+3+3 = 18: allowed
    s.intuition.set(4);
    EXPECT_EQ(s.limitWarning, "OVER THE LIMIT"); // 20
    // The attributes stay at 3 + 3 + 8 + 3 + 3 = 20. Raising the pool from 18 to 21 must clear the
    // warning by itself.
    s.attributePriority.set(1);                  // pool 21
    EXPECT_EQ(s.limitWarning, "");
}

TEST(Attributes, CharacteristicsFollowAttributesAndRollModifiers)
{
    Sheet s;
    addSkill(s, "Computer", "3", "6", "Mental");
    addSkill(s, "Climbing", "0", "0", "Athletic");
    s.recalculateRollModifiers();
    EXPECT_EQ(s.skills.cell(3, 1), "15"); // Mental 18 - 3
    EXPECT_EQ(s.skills.cell(3, 2), "15"); // Athletic 15 - 0
    // An attribute change rewrites the rolls already in the table without a further call. Mental
    // falls to 18 - 1 = 17, so its roll is 17 - 3 = 14; Learn plays no part in Athletic.
    s.learn.set(1);
    EXPECT_EQ(s.mental, "17");
    EXPECT_EQ(s.skills.cell(3, 1), "14");
    EXPECT_EQ(s.skills.cell(3, 2), "15");
}

TEST(Attributes, ExceptionalAdvantagesLiftTheUpperBound)
{
    Sheet s;
    s.reflexes.set(7);
    EXPECT_EQ(s.reflexes.value(), 6);
    s.advantages.push_back("exceptional reflexes"); // looked up ignoring case
    s.applyExceptionalAdvantages();
    EXPECT_EQ(s.reflexes.upper(), 7);
    EXPECT_EQ(s.build.upper(), 6);
    s.reflexes.set(7);
    EXPECT_EQ(s.reflexes.value(), 7);
    EXPECT_EQ(s.physical, "10"); // 18 - (Reflexes 7 + Elemental +1 + Intuition 0)
}

TEST(Attributes, LosingTheExceptionalAdvantageDropsSevenToSix)
{
    Sheet s;
    s.advantages = {"Exceptional InTuition"};
    s.applyExceptionalAdvantages();
    s.intuition.set(7);
    // Mental includes Intuition: 18 - 7 = 11 here and 12 once the value drops to 6. The difference
    // of one shows that lowering the bound also runs the attribute rules.
    const std::string mentalAtSeven = s.mental;
    s.advantages.clear();
    s.applyExceptionalAdvantages();
    EXPECT_EQ(s.intuition.value(), 6);
    EXPECT_EQ(s.intuition.upper(), 6);
    EXPECT_EQ(toIntLenient(s.mental), toIntLenient(mentalAtSeven) + 1);
}

TEST(Sheet, FullBuildAddsTheRaceModifier)
{
    Sheet s;
    s.build.set(3);
    EXPECT_EQ(s.fullBuild(), 5);
    s.racePriority.set(3); // Clan Pilot: -1
    EXPECT_EQ(s.fullBuild(), 2);
}

TEST(Totals, RemaindersAndRedCaptions)
{
    Sheet s;
    // These are plain strings, so the remainder follows only when recalculateTotals runs. A
    // remainder of exactly 0 is not red, -1 is.
    s.advantagePointsTotal = "2";
    s.advantagePointsUsed = "3";
    s.recalculateTotals();
    EXPECT_EQ(s.advantagePointsRemaining, "-1");
    EXPECT_TRUE(s.advantageRemainingRed);
    s.advantagePointsUsed = "2";
    s.recalculateTotals();
    EXPECT_EQ(s.advantagePointsRemaining, "0");
    EXPECT_FALSE(s.advantageRemainingRed);

    s.gearMoney = "250";
    s.weaponMoney = "300";
    // setStartingCash runs the totals itself: 1000 - 250 - 300 = 450. Text that is not a number
    // counts as 0, which gives -550 below.
    s.setStartingCash("1000");
    EXPECT_EQ(s.cashRemaining, "450");
    EXPECT_FALSE(s.cashRemainingRed);
    s.setStartingCash("lots");
    EXPECT_EQ(s.cashRemaining, "-550");
    EXPECT_TRUE(s.cashRemainingRed);

    s.skillPointsUsed = "17";
    s.recalculateTotals();
    EXPECT_EQ(s.skillPointsRemaining, "-1");
    EXPECT_TRUE(s.skillRemainingRed);
}

TEST(Totals, LargeValuesDoNotOverflow)
{
    Sheet s;
    // The result is -2147483648 - 2147483647 - 2147483647, far outside 32 bits, so the money sum
    // needs a wider type.
    s.gearMoney = "2147483647";
    s.weaponMoney = "2147483647";
    s.setStartingCash("-2147483648");
    EXPECT_EQ(s.cashRemaining, "-6442450942");
    EXPECT_TRUE(s.cashRemainingRed);
}

TEST(Totals, MoneyTotalsPriceFromTheCatalogs)
{
    Sheet s;
    Grid gearCatalog{4, 1, false, 0};
    // The gear price is in column 1, the weapon price in column 8. The two ropes cost 12 and 99,
    // so the total shows which match was taken.
    gearCatalog.rows() = {{"ROPE", "12", "1/A", "d"}, {"Lamp", "x", "1/A", "d"}, {"Rope", "99", "1/A", "d"}};
    Grid weaponCatalog{10, 2, true, 0};
    weaponCatalog.rows() = {{"Weapon"}, {"Pistol", "", "", "", "", "", "", "1/A", "120", ""}};
    for (auto& r : weaponCatalog.rows())
        r.resize(10);

    s.gear.append({"3", "rope"}); // first catalog match, other capitals: 3 x 12
    s.gear.append({"2", "Lamp"}); // price that is not a number: 0
    s.gear.append({"1", "Tent"}); // not in the catalog: nothing
    s.weapons.append({"Pistol", "", "", "", "", "", "", "1/A", "100", ""}); // own cost ignored
    s.weapons.append({"Ghost Gun"});
    s.setStartingCash("200");
    recalculateMoneyTotals(s, gearCatalog, weaponCatalog);
    EXPECT_EQ(s.gearMoney, "36");
    EXPECT_EQ(s.weaponMoney, "120");
    EXPECT_EQ(s.cashRemaining, "44");

    s.gear.clearData();
    s.weapons.clearData();
    recalculateMoneyTotals(s, gearCatalog, weaponCatalog);
    EXPECT_EQ(s.gearMoney, "0");
    EXPECT_EQ(s.weaponMoney, "0");
}

TEST(RollModifiers, ClassesAndSkillPointsUsed)
{
    Sheet s;
    s.skills.append({"+Clan Pilot Package", " ", "16", "", " ", " ", " ", "0"});
    s.skills.append({"-Tactics", "2", "0", "", "Mental", "d", "2", "0"});
    s.skills.append({"Charm", "1", "1", "", "Social", "d", "0", "0"});
    // Two cases in one row: the class must match in its exact capitals to get a roll, and a cost
    // that is not a number adds 0 to the points used.
    s.skills.append({"Odd", "1", "x", "", "mental", "d", "0", "0"});
    s.skills.append({"Run", "1", "1", "", "Athletic", "d", "0", "0"});
    s.skills.append({"Aim", "4", "10", "", "Physical", "d", "0", "0"});
    s.recalculateRollModifiers();
    EXPECT_EQ(s.skills.cell(3, 1), "");   // header row: no class, no roll
    EXPECT_EQ(s.skills.cell(3, 2), "16"); // 18 - 2
    EXPECT_EQ(s.skills.cell(3, 3), "18"); // 19 - 1
    EXPECT_EQ(s.skills.cell(3, 4), "");   // "mental" is none of the four, even after a Social row
    EXPECT_EQ(s.skills.cell(3, 5), "14");
    EXPECT_EQ(s.skills.cell(3, 6), "13");
    EXPECT_EQ(s.skillPointsUsed, "28"); // 16 + 0 + 1 + 0 + 1 + 10

    s.skills.clearData();
    s.recalculateRollModifiers();
    EXPECT_EQ(s.skillPointsUsed, "0");
}

TEST(Advancement, PointsLeftFollowTotalAndUsed)
{
    Sheet s;
    s.advancementTotal.set(10);
    EXPECT_EQ(s.advancementLeft, "10");
    s.setAdvancementUsed("8");
    EXPECT_EQ(s.advancementLeft, "2");
    // The -4 is stored as 0, so the points left are 0 - 8 = -8; that figure may go below zero.
    s.advancementTotal.set(-4);
    EXPECT_EQ(s.advancementTotal.value(), 0);
    EXPECT_EQ(s.advancementLeft, "-8");
}

TEST(Observers, OneNotificationPerOutermostBatch)
{
    Sheet s;
    int calls = 0;
    s.addObserver([&] { ++calls; });
    s.racePriority.set(2); // a rule that runs many steps
    EXPECT_EQ(calls, 1);
    {
        // While the batch lives, notifications are held back. Its end at the closing brace sends
        // one for both changes, so the inner scope decides when the count moves.
        Sheet::Batch batch(s);
        s.build.set(1);
        s.setStartingCash("5");
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(calls, 2);
    s.racePriority.set(2); // no change, no notification
    EXPECT_EQ(calls, 2);
}
