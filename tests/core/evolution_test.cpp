/*
 * Checks the rules that spend advancement points, skill points (ASP) and attribute increases on a
 * Sheet, and the ASP edit window's read and save steps. Most tests put a Sheet into evolution mode
 * with a given point total, run a command and read back the grid cells and point texts. A command
 * answers with an optional message: a text means refusal, and the tests then compare snapshots
 * taken before and after to prove that nothing moved. The two price tables are parameterized,
 * while single tests cover repeated raises, odd input, empty tables and a save and load round
 * trip.
 */
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/persistence/CharacterFile.h"
#include "core/sheet/Evolution.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace folio;
using namespace folio::test;

namespace {

// Appends a skill row with the given Level and ASP, Mental class, and makes it current.
int addSkill(Sheet& s, const std::string& name, const std::string& level, const std::string& asp)
{
    // Cells are given in column order: 1 is the Level, 3 the roll value (blank until it is
    // recalculated), 4 the class and 7 the ASP. The row returned by append is usable as a grid row
    // at once; the first skill lands in row 1.
    const int row = s.skills.append({name, level, "0", "", "Mental", "A skill", "0", asp});
    s.skills.setCurrent(0, row);
    return row;
}

// Everything the evolution commands may change, for "changes nothing" comparisons.
struct Snapshot {
    std::vector<Grid::Row> skills;
    std::vector<std::string> advantages;
    std::string edge, used, left, advantagePointsUsed;
    std::vector<int> attributes;
    int total;
    // The defaulted comparison covers every member, so a field added here is compared without
    // further work once snapshot() fills it.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(Sheet& s)
{
    // The initializers follow the declaration order of Snapshot. Four of the members are
    // neighbouring strings, so a swapped pair would still compile and only mislabel the values in
    // a failure. The attributes start empty and are filled below.
    Snapshot snap{s.skills.rows(),   s.advantages,          s.edge, s.advancementUsed,
                  s.advancementLeft, s.advantagePointsUsed, {},     s.advancementTotal.value()};
    for (IntField* f : s.attributes())
        snap.attributes.push_back(f->value());
    return snap;
}

// ---- Skill level-ups ----

using LevelUp = std::function<InfoText(Sheet&)>;

struct LevelUpCase {
    const char* name;
    LevelUp command;
    const char* level; // before
    const char* asp;   // before
    int left;          // total; nothing used yet
    // Expected afterwards; a message means refused and nothing changed.
    const char* message;
    // The three expected texts are read only when message is null. Refused cases leave them null,
    // so they must not be compared before message has been checked.
    const char* newLevel;
    const char* newAsp;
    const char* used;
};

// A case is shown by its name in the test output.
void PrintTo(const LevelUpCase& c, std::ostream* out)
{
    *out << c.name;
}

class SkillLevelUpCost : public ::testing::TestWithParam<LevelUpCase> {};

TEST_P(SkillLevelUpCost, Table)
{
    const LevelUpCase& c = GetParam();
    Sheet s;
    toEvolution(s, c.left);
    addSkill(s, "Gunnery", c.level, c.asp);
    // Taken after the skill is added, so that the set-up itself does not count as a change.
    const Snapshot before = snapshot(s);

    const InfoText message = c.command(s);

    if (c.message) {
        // Wrapping the expected text in a std::string makes the comparison go by content, not by
        // pointer.
        EXPECT_EQ(message, std::string(c.message));
        EXPECT_EQ(snapshot(s), before);
        return;
    }
    EXPECT_EQ(message, std::nullopt);
    EXPECT_EQ(s.skills.cell(1, 1), c.newLevel);
    EXPECT_EQ(s.skills.cell(7, 1), c.newAsp);
    EXPECT_EQ(s.advancementUsed, c.used);
    // Points left must equal total minus used, written as text: for OnlyAp_Level3 that is 10 - 8,
    // so "2".
    EXPECT_EQ(s.advancementLeft, toText(std::int64_t{c.left} - toIntLenient(c.used)));
}

// L is the Level before the raise. OnlySp_Level2 pays 10 x 3 = 30 ASP and leaves 0; with 29 ASP it
// is refused even though 100 advancement points are free. In TooFewPointsCheckedFirst both costs
// are short (4 points of 5, 0 ASP of 10), and the points message wins. Blank Levels count as 0,
// and an ASP text that is no number counts as too few instead of throwing. The case names become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Evolution, SkillLevelUpCost,
    ::testing::Values(
        // "Skill and Advancement Points": L + 1 points left, then a flat 10 ASP.
        LevelUpCase{"SkillAndAp_Level0", skillAndAdvancementPoints, "0", "12", 5, nullptr, "1", "2", "1"},
        LevelUpCase{"SkillAndAp_Level4", skillAndAdvancementPoints, "4", "10", 5, nullptr, "5", "0", "5"},
        LevelUpCase{"SkillAndAp_TooFewAsp", skillAndAdvancementPoints, "0", "9", 5,
                    "You require 10 acrued skill points in this skill to upgrade", nullptr, nullptr, nullptr},
        LevelUpCase{"SkillAndAp_TooFewPointsCheckedFirst", skillAndAdvancementPoints, "4", "0", 4,
                    "You require 5 Advancement point(s) to upgrade", nullptr, nullptr, nullptr},
        LevelUpCase{"SkillAndAp_BlankLevelCountsAsZero", skillAndAdvancementPoints, " ", "10", 1, nullptr,
                    "1", "0", "1"},
        // "Only Skill Points": 10 x (L + 1) ASP, no advancement points.
        LevelUpCase{"OnlySp_Level2", onlySkillPoints, "2", "30", 0, nullptr, "3", "0", "0"},
        LevelUpCase{"OnlySp_Level2Short", onlySkillPoints, "2", "29", 100,
                    "You need 30 points in this skill to upgrade", nullptr, nullptr, nullptr},
        LevelUpCase{"OnlySp_AspNotANumber", onlySkillPoints, "0", "many", 100,
                    "You need 10 points in this skill to upgrade", nullptr, nullptr, nullptr},
        // "Only Advancment Points": 2 x (L + 1) advancement points.
        LevelUpCase{"OnlyAp_Level3", onlyAdvancementPoints, "3", "7", 10, nullptr, "4", "7", "8"},
        LevelUpCase{"OnlyAp_Level4Short", onlyAdvancementPoints, "4", "7", 9,
                    "You need 10 advancement points for this upgrade", nullptr, nullptr, nullptr},
        // A level below 0 costs nothing to raise and never pays points back.
        LevelUpCase{"OnlyAp_NegativeLevel", onlyAdvancementPoints, "-3", "0", 4, nullptr, "-2", "0", "0"},
        LevelUpCase{"OnlySp_NegativeLevel", onlySkillPoints, "-3", "0", 0, nullptr, "-2", "0", "0"},
        LevelUpCase{"SkillAndAp_NegativeLevel", skillAndAdvancementPoints, "-2", "10", 0, nullptr, "-1", "0",
                    "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkillLevelUp, SecondRaiseCostsTheNewLevel)
{
    // Total 10: Level 3 to 4 costs 8, leaving 2; 4 to 5 would cost 10.
    Sheet s;
    toEvolution(s, 10);
    addSkill(s, "Piloting", "3", "0");
    EXPECT_EQ(onlyAdvancementPoints(s), std::nullopt);
    EXPECT_EQ(s.skills.cell(1, 1), "4");
    EXPECT_EQ(s.advancementUsed, "8");
    EXPECT_EQ(s.advancementLeft, "2");
    // The price is worked out afresh from the stored Level: 2 x (4 + 1) = 10, against the 2 points
    // left.
    EXPECT_EQ(onlyAdvancementPoints(s), std::string("You need 10 advancement points for this upgrade"));
    EXPECT_EQ(s.skills.cell(1, 1), "4");
    EXPECT_EQ(s.advancementUsed, "8");
}

TEST(SkillLevelUp, RaisesTheCurrentRowAndKeepsItsModRollRight)
{
    Sheet s;
    toEvolution(s, 50);
    addSkill(s, "Gunnery", "1", "0");
    addSkill(s, "Tactics", "2", "0");
    // Fills column 3 once for the starting Levels. It is not called again, so the 15 checked at
    // the end (18 - 3) must come from the level-up command itself.
    s.recalculateRollModifiers();
    EXPECT_EQ(s.skills.cell(3, 2), "16"); // Mental 18 - 2
    s.skills.setCurrent(0, 2);
    EXPECT_EQ(onlyAdvancementPoints(s), std::nullopt);
    EXPECT_EQ(s.skills.cell(1, 1), "1");
    EXPECT_EQ(s.skills.cell(1, 2), "3");
    EXPECT_EQ(s.skills.cell(3, 2), "15");
}

TEST(SkillLevelUp, PackageRowsAreRaisedLikeAnyOther)
{
    Sheet s;
    toEvolution(s, 10);
    // A blank Level is raised as if it were 0, which costs 2 x 1 = 2 points. The second row goes
    // from 2 to 3 for 2 x 3 = 6, which gives the 8 points checked at the end.
    s.skills.append({"+Recon Course", " ", "6", "", " ", " ", " ", "0"});
    s.skills.append({"-Stealth", "2", "0", "", "Athletic", "Sneak", "2", "0"});
    // These rows were appended without addSkill, so the row to raise has to be selected by hand.
    s.skills.setCurrent(0, 1);
    EXPECT_EQ(onlyAdvancementPoints(s), std::nullopt);
    EXPECT_EQ(s.skills.cell(1, 1), "1");
    s.skills.setCurrent(0, 2);
    EXPECT_EQ(onlyAdvancementPoints(s), std::nullopt);
    EXPECT_EQ(s.skills.cell(1, 2), "3");
    EXPECT_EQ(s.advancementUsed, "8");
}

// A null answer therefore does not prove that a raise took place: on an empty table the commands
// do nothing and report nothing.
TEST(SkillLevelUp, EmptyTableIsLeftAlone)
{
    const std::vector<LevelUp> commands = {skillAndAdvancementPoints, onlySkillPoints, onlyAdvancementPoints};
    for (const auto& command : commands) {
        Sheet s;
        toEvolution(s, 100);
        s.skills.setCell(7, 1, "50"); // even with points in the ASP cell
        const Snapshot before = snapshot(s);
        EXPECT_EQ(command(s), std::nullopt);
        EXPECT_EQ(snapshot(s), before);
        // Text in the ASP cell of row 1 does not make the table count as filled.
        EXPECT_TRUE(s.skills.isEmpty());
    }
}

// ---- More Edge ----

TEST(MoreEdge, CostsTenTimesTheNewEdge)
{
    Sheet s;
    toEvolution(s, 25);
    // An advantage already present shows that "ExtraEdge" is added behind the others and replaces
    // none.
    s.advantages = {"Keen Eyes"};
    EXPECT_EQ(moreEdge(s), std::nullopt); // Edge 1 to 2: 20
    EXPECT_EQ(s.edge, "2");
    EXPECT_EQ(s.advancementUsed, "20");
    EXPECT_EQ(s.advancementLeft, "5");
    EXPECT_EQ(s.advantages, (Names{"Keen Eyes", "ExtraEdge"}));
    // The new advantage is paid for with advancement points alone and is not charged to the
    // advantage points.
    EXPECT_EQ(s.advantagePointsUsed, "0");

    const Snapshot before = snapshot(s);
    // Going from 2 to 3 would cost 30, with 5 points left.
    EXPECT_EQ(moreEdge(s), std::string("You need 30 advancement points for another Edge"));
    EXPECT_EQ(snapshot(s), before);
}

TEST(MoreEdge, RecomputesThePointsLeftFirst)
{
    Sheet s;
    toEvolution(s, 20);
    s.advancementLeft = "0"; // written directly by some other rule
    EXPECT_EQ(moreEdge(s), std::nullopt);
    EXPECT_EQ(s.edge, "2");
    // This "0" is a new result, 20 - 20, and not the stale text written above. Trusting that stale
    // text would have refused the raise.
    EXPECT_EQ(s.advancementLeft, "0");
}

// Ten times the new Edge of -1 would be -10, a refund; the cost stops at 0 instead.
TEST(MoreEdge, EdgeBelowZeroNeverPaysBack)
{
    Sheet s;
    toEvolution(s, 0);
    s.edge = "-2";
    EXPECT_EQ(moreEdge(s), std::nullopt);
    EXPECT_EQ(s.edge, "-1");
    EXPECT_EQ(s.advancementUsed, "0");
    EXPECT_EQ(s.advancementLeft, "0");
}

// ---- Attribute increases ----

struct IncreaseCase {
    const char* name;
    LevelUp command;
    // A pointer to member lets one test body set and read whichever attribute the case names.
    IntField Sheet::*field;
    int value;
    int total;
    bool exceptional;
    const char* message; // refused: nothing changed
    const char* used;
};

// Must stay in the same namespace as IncreaseCase, because gtest finds it by argument-dependent
// lookup.
void PrintTo(const IncreaseCase& c, std::ostream* out)
{
    *out << c.name;
}

class AttributeIncreaseCost : public ::testing::TestWithParam<IncreaseCase> {};

TEST_P(AttributeIncreaseCost, Table)
{
    const IncreaseCase& c = GetParam();
    Sheet s;
    // Lifts the upper bound of Build and Intuition from 6 to 7 before the starting value is set,
    // so that a case can begin at 6 or 7.
    if (c.exceptional) {
        s.advantages = {"Exceptional Build", "exceptional intuition"};
        s.applyExceptionalAdvantages();
    }
    toEvolution(s, c.total);
    (s.*c.field).set(c.value);
    const Snapshot before = snapshot(s);

    const InfoText message = c.command(s);

    if (c.message) {
        EXPECT_EQ(message, std::string(c.message));
        EXPECT_EQ(snapshot(s), before);
        return;
    }
    EXPECT_EQ(message, std::nullopt);
    EXPECT_EQ((s.*c.field).value(), c.value + 1);
    EXPECT_EQ(s.advancementUsed, c.used);
    EXPECT_EQ(s.advancementLeft, toText(std::int64_t{c.total} - toIntLenient(c.used)));
}

// Build, Reflexes and Learn cost 10 times the new value: Build 5 to 6 takes 60. Intuition costs 20
// times the new value: 2 to 3 takes 60, and 6 to 7 takes 140. The cases refused at the bound have
// 1000 points, so a shortage cannot be the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Evolution, AttributeIncreaseCost,
    ::testing::Values(
        IncreaseCase{"Build0", increaseBuild, &Sheet::build, 0, 10, false, nullptr, "10"},
        IncreaseCase{"Build5", increaseBuild, &Sheet::build, 5, 60, false, nullptr, "60"},
        IncreaseCase{"Build5Short", increaseBuild, &Sheet::build, 5, 59, false,
                     "You need 60 advancement points", nullptr},
        IncreaseCase{"Build6AtBound", increaseBuild, &Sheet::build, 6, 1000, false,
                     "You cannot have a value higher than 6 in this catagory", nullptr},
        IncreaseCase{"Build6Exceptional", increaseBuild, &Sheet::build, 6, 70, true, nullptr, "70"},
        IncreaseCase{"Build7Exceptional", increaseBuild, &Sheet::build, 7, 1000, true,
                     "You cannot have a value higher than 7 in this catagory", nullptr},
        IncreaseCase{"Reflexes3", increaseReflexes, &Sheet::reflexes, 3, 40, false, nullptr, "40"},
        IncreaseCase{"Intuition2", increaseIntuition, &Sheet::intuition, 2, 60, false, nullptr, "60"},
        IncreaseCase{"Intuition2Short", increaseIntuition, &Sheet::intuition, 2, 59, false,
                     "You need 60 advancement points", nullptr},
        // The Exceptional advantage is found ignoring letter case.
        IncreaseCase{"Intuition6Exceptional", increaseIntuition, &Sheet::intuition, 6, 140, true, nullptr,
                     "140"},
        IncreaseCase{"Learn0", increaseLearn, &Sheet::learn, 0, 10, false, nullptr, "10"},
        IncreaseCase{"Charisma6", increaseCharisma, &Sheet::charisma, 6, 1000, false,
                     "You cannot have a value higher than 6 in this catagory", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AttributeIncrease, RunsTheAttributeChangeRule)
{
    Sheet s; // Elemental: Build +2, Reflexes +1
    toEvolution(s, 100);
    // With no pool left, a single raised point is enough to bring up the limit warning checked
    // below.
    s.attributePool = "0";
    EXPECT_EQ(increaseBuild(s), std::nullopt);
    EXPECT_EQ(s.athletic, "14"); // 18 - ((1 + 2) + (0 + 1))
    EXPECT_EQ(s.limitWarning, "OVER THE LIMIT");
}

TEST(AttributeIncrease, UnreadablePointsUsedChangeNothing)
{
    Sheet s;
    toEvolution(s, 100);
    // The used points are converted strictly. The conversion has to fail before the attribute is
    // written, or the snapshots would differ.
    s.advancementUsed = "lots";
    s.advancementLeft = "100";
    const Snapshot before = snapshot(s);
    try {
        increaseReflexes(s);
        // Reached only when nothing was thrown. The try block is used so that the text of the
        // exception can be checked as well.
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'lots' is not a valid integer value");
    }
    EXPECT_EQ(snapshot(s), before);
}

// ---- A long-running character across save and load ----

TEST(EvolutionAndFile, RaisesThePointsAndTheModeAreKept)
{
    Sheet s;
    toEvolution(s, 200);
    addSkill(s, "Gunnery", "2", "35");
    ASSERT_EQ(onlySkillPoints(s), std::nullopt); // Level 3, ASP 5
    ASSERT_EQ(moreEdge(s), std::nullopt);        // Edge 2, 20 points
    ASSERT_EQ(increaseLearn(s), std::nullopt);   // Learn 1, 10 points
    // The skill raise took 30 of the 35 ASP and no advancement points, so the sum is 0 + 20 + 10.
    ASSERT_EQ(s.advancementUsed, "30");
    const std::string bytes = saveCharacterToBytes(s);

    Sheet loaded;
    loadCharacterFromBytes(loaded, bytes);
    EXPECT_EQ(loaded.skills.cell(0, 1), "Gunnery");
    EXPECT_EQ(loaded.skills.cell(1, 1), "3");
    EXPECT_EQ(loaded.skills.cell(7, 1), "5");
    EXPECT_EQ(loaded.edge, "2");
    EXPECT_EQ(loaded.advantages, (Names{"ExtraEdge"}));
    EXPECT_EQ(loaded.learn.value(), 1);
    EXPECT_EQ(loaded.mode, Mode::Evolution);
    EXPECT_EQ(loaded.advancementTotal.value(), 200);
    EXPECT_EQ(loaded.advancementUsed, "30");
    EXPECT_EQ(loaded.advancementLeft, "170");

    // Loading the file again over the same character gives the same values.
    loadCharacterFromBytes(s, bytes);
    // Loading must replace values, not add to them: the used points stay 30 and do not become 60.
    EXPECT_EQ(s.mode, Mode::Evolution);
    EXPECT_EQ(s.advancementTotal.value(), 200);
    EXPECT_EQ(s.advancementUsed, "30");
    EXPECT_EQ(s.advancementLeft, "170");
}

// ---- Edit ASP and the "Aquired SP" window ----

TEST(EditAsp, ReadsTheCurrentRowStrictly)
{
    Sheet s;
    addSkill(s, "Gunnery", "1", "12");
    // A negative ASP is a valid integer and is passed through unchanged.
    addSkill(s, "Tactics", "2", "-4");
    const AspEdit values = editAsp(s);
    EXPECT_EQ(values.row, 2);
    EXPECT_EQ(values.skill, "Tactics");
    EXPECT_EQ(values.asp, -4);

    // Unlike onlySkillPoints, which treats unreadable ASP as too few, opening the editor throws on
    // it.
    s.skills.setCell(7, 2, "4.5");
    try {
        editAsp(s);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'4.5' is not a valid integer value");
    }
}

// With no skill to edit, the blank ASP cell meets the same strict conversion, so callers must be
// ready for the exception.
TEST(EditAsp, EmptyTableIsAConversionError)
{
    Sheet s;
    try {
        editAsp(s);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
}

TEST(EditAsp, OkWritesTheRowItWasOpenedOn)
{
    Sheet s;
    addSkill(s, "Gunnery", "1", "12");
    addSkill(s, "Tactics", "2", "3");
    s.skills.setCurrent(0, 1);
    const AspEdit opened = editAsp(s);
    s.skills.setCurrent(0, 2); // another row selected in between
    // The row comes from the AspEdit and not from the current selection, so row 1 is written while
    // row 2 is selected.
    EXPECT_EQ(saveAsp(s, opened, 25), std::nullopt);
    EXPECT_EQ(s.skills.cell(7, 1), "25");
    EXPECT_EQ(s.skills.cell(7, 2), "3");
    EXPECT_EQ(saveAsp(s, editAsp(s), -7), std::nullopt); // row 2, now current
    EXPECT_EQ(s.skills.cell(7, 2), "-7");
    EXPECT_EQ(s.skills.cell(7, 1), "25");
}

TEST(EditAsp, OkWritesNothingWhenTheRowNoLongerHoldsTheSkill)
{
    struct Case {
        const char* name;
        std::function<void(Sheet&)> change;
    };
    // Deleting, clearing or swapping leaves something other than "Tactics" in row 2. In the last
    // two cases the name still matches, so the ASP has to be compared with the value read on
    // opening: the level-up spends 10 x 3 = 30 and leaves 0, and the other window leaves 31. An
    // ASSERT that fails inside a lambda ends just that lambda.
    const Case cases[] = {
        {"row deleted", [](Sheet& s) { s.skills.removeRow(2); }},
        {"table cleared", [](Sheet& s) { s.skills.clearData(); }},
        {"rows swapped", [](Sheet& s) { std::swap(s.skills.row(1), s.skills.row(2)); }},
        // The window still shows 30: writing it back would give the spent points back.
        {"points spent by a level-up", [](Sheet& s) { ASSERT_EQ(onlySkillPoints(s), std::nullopt); }},
        {"points written by another window", [](Sheet& s) { s.skills.setCell(7, 2, "31"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        addSkill(s, "Gunnery", "1", "12");
        addSkill(s, "Tactics", "2", "30");
        const AspEdit opened = editAsp(s); // row 2, "Tactics"
        c.change(s);
        // Taken after the change, so the final comparison shows what saveAsp did and nothing else.
        const std::vector<Grid::Row> before = s.skills.rows();
        const InfoText message = saveAsp(s, opened, 25);
        // Has to be fatal, because the next lines dereference the message.
        ASSERT_TRUE(message.has_value());
        EXPECT_NE(message->find("\"Tactics\""), std::string::npos) << *message;
        EXPECT_NE(message->find("nothing was saved"), std::string::npos) << *message;
        EXPECT_EQ(s.skills.rows(), before);
    }
}

} // namespace
