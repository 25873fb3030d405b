/*
 * Checks what each purchase does to a character sheet, by calling the purchase functions directly,
 * without their dialogs. A test builds a fresh sheet, buys or edits something, then reads back the
 * lists and the totals, which the sheet mostly keeps as text. In creation mode purchases count
 * against point totals; the evolution tests first grant a number of advancement points with
 * toEvolution, since a purchase there takes 10 of them unless it is awarded. Gear and weapon tests
 * also need catalogs, because the money spent on gear is priced from the catalog table as it
 * stands at that moment. Refusals come back as an InfoText, while unreadable numbers in an
 * advantage purchase throw.
 */
#include "core/base/Errors.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/catalog/SkillCost.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace folio;
using namespace folio::test;

namespace {

TEST(skillCost, Table)
{
    // Indexed by level: reaching a level from zero costs the sum of the steps up to it, so level 4
    // costs 1 + 2 + 3 + 4 = 10.
    const std::int64_t fromZero[] = {0, 1, 3, 6, 10, 15, 21, 28, 36, 45, 55};
    for (int level = 0; level <= 10; ++level)
        EXPECT_EQ(skillCost(level, 0), fromZero[level]) << level;
    // The second argument is the level already held, and its own step is not paid again: from 2 to
    // 4 costs 3 + 4 = 7.
    EXPECT_EQ(skillCost(4, 2), 7);
    EXPECT_EQ(skillCost(2, 2), 0);
    // A target below the starting level costs nothing; it does not give back the 2 + 3 of the
    // steps between.
    EXPECT_EQ(skillCost(1, 3), 0);
    EXPECT_EQ(skillCost(-1, 0), 0);
    EXPECT_EQ(skillCost(-5, -8), -18); // -7 + -6 + -5
    // The product is about 4.6e18 and still fits in 64 bits, but the sum would overflow an int.
    // The LL suffixes keep the expected value itself from overflowing.
    EXPECT_EQ(skillCost(2147483647, 0), 2147483647LL * 2147483648LL / 2);
}

// ---- Advantages ----

TEST(AddAdvantage, CreationModeChargesAndListsEveryTime)
{
    Sheet s;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(addAdvantage(s, "ExtraEdge", "2", false), std::nullopt);
    // The effect on Edge depends on the exact spelling: this purchase is listed and charged 1, but
    // Edge stays at 4, its initial 1 plus the three earlier purchases.
    addAdvantage(s, "extraedge", "1", false);
    EXPECT_EQ(s.advantages, (Names{"ExtraEdge", "ExtraEdge", "ExtraEdge", "extraedge"}));
    EXPECT_EQ(s.edge, "4");
    EXPECT_EQ(s.advantagePointsUsed, "7");
    // Used points are 3 x 2 + 1 = 7, which overdraws the allowance of 1 by 6. Creation mode does
    // not refuse this; it shows a negative remainder in red.
    EXPECT_EQ(s.advantagePointsRemaining, "-6");
    EXPECT_TRUE(s.advantageRemainingRed);
    EXPECT_EQ(s.advancementUsed, "0");
}

TEST(AddAdvantage, CreationModeIgnoresTheAwardedBox)
{
    Sheet s;
    addAdvantage(s, "Keen Eyes", "1", true);
    EXPECT_EQ(s.advantagePointsUsed, "1");
}

TEST(AddAdvantage, ExceptionalAdvantageLiftsTheBound)
{
    Sheet s;
    // The name alone brings the side effect: besides being listed, this advantage changes the
    // upper bound of the matching attribute.
    addAdvantage(s, "Exceptional Learn", "3", false);
    EXPECT_EQ(s.learn.upper(), 7);
}

TEST(AddAdvantage, FailedConversionChangesNothing)
{
    // `used` is both the starting text and the text expected afterwards. One case has an
    // unreadable cost, the other an unreadable running total, so both numbers must be converted
    // before the list, Edge or total is touched.
    struct Case {
        const char* cost;
        const char* used;
        const char* message;
    };
    for (const Case& c : {Case{"", "0", "'' is not a valid integer value"},
                          Case{"2", "x", "'x' is not a valid integer value"}}) {
        Sheet s;
        s.advantagePointsUsed = c.used;
        try {
            addAdvantage(s, "ExtraEdge", c.cost, false);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_TRUE(s.advantages.empty());
        EXPECT_EQ(s.edge, "1");
        EXPECT_EQ(s.advantagePointsUsed, c.used);
    }
}

TEST(AddAdvantage, EmptyNameAddsNothing)
{
    Sheet s;
    // The cost is empty too, which would throw for a named advantage in this mode. The name
    // therefore has to be tested before the cost is converted.
    EXPECT_EQ(addAdvantage(s, "", "", false), std::nullopt);
    EXPECT_TRUE(s.advantages.empty());
}

TEST(AddAdvantage, EvolutionModeGateAndCharges)
{
    struct Case {
        const char* what;
        int left;
        bool awarded;
        bool added;
        const char* pointsUsed;      // advantage points used afterwards (start "1")
        const char* advancementUsed; // afterwards (start 0)
    };
    // The limit lies between 9 and 10 points left. In the charged case the total goes from 1 to 1
    // + 2 = 3 and 10 advancement points are booked, leaving 0; awarded purchases change neither
    // total, however many points are left.
    const Case cases[] = {
        {"9 left, not awarded: refused", 9, false, false, "1", "0"},
        {"9 left, awarded: free", 9, true, true, "1", "0"},
        {"10 left, not awarded: charged and booked", 10, false, true, "3", "10"},
        {"25 left, awarded: free", 25, true, true, "1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        s.advantagePointsUsed = "1";
        toEvolution(s, c.left);
        const InfoText info = addAdvantage(s, "ExtraEdge", "2", c.awarded);
        EXPECT_EQ(info.has_value(), !c.added);
        EXPECT_EQ(info.value_or(""), c.added ? "" : "You Need 10 points");
        EXPECT_EQ(s.advantages.size(), c.added ? 1u : 0u);
        EXPECT_EQ(s.edge, c.added ? "2" : "1");
        EXPECT_EQ(s.advantagePointsUsed, c.pointsUsed);
        EXPECT_EQ(s.advancementUsed, c.advancementUsed);
        EXPECT_EQ(s.advancementLeft, std::to_string(c.left - std::stoi(c.advancementUsed)));
    }
}

TEST(AddAdvantage, EvolutionAwardedNeedsNoReadableCost)
{
    Sheet s;
    toEvolution(s, 0);
    // An awarded advantage is not charged, so its cost must not be converted at all: the empty
    // text here would otherwise throw.
    EXPECT_EQ(addAdvantage(s, "Keen Eyes", "", true), std::nullopt);
    EXPECT_EQ(s.advantages, (Names{"Keen Eyes"}));
}

// ---- Gear ----

class GearAndWeapons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two names differ only in letter case and have prices 15 and 99, so the gear total shows
        // which row priced a purchase: three pieces at 15 give 45.
        readCatalogBytes(c.gear, CatalogKind::Gear,
                         "Rope\r\n15\r\n1/A\r\nBraided rope\r\nrope\r\n99\r\n1/A\r\nSmaller letters, later "
                         "in the catalog\r\n");
        writeWeaponTitles(c.weapons);
        readCatalogBytes(c.weapons, CatalogKind::Weapons,
                         "Pistol\r\nSmall Arms\r\n2d6\r\n5\r\n10\r\n20\r\n12\r\n1/A\r\n120\r\nA pistol\r\n");
        s.setStartingCash("100");
    }
    Sheet s;
    Catalogs c;
};

TEST_F(GearAndWeapons, BuyingTheSameItemRaisesItsQuantity)
{
    for (int i = 0; i < 3; ++i)
        addGear(s, c, "Rope", false);
    EXPECT_EQ(dataColumn(s.gear, 0), (Names{"3"}));
    EXPECT_EQ(dataColumn(s.gear, 1), (Names{"Rope"}));
    EXPECT_EQ(s.gearMoney, "45");
    EXPECT_EQ(s.cashRemaining, "55");
}

TEST_F(GearAndWeapons, NamesThatDifferInLetterCaseShareARow)
{
    addGear(s, c, "rope", false);
    addGear(s, c, "Rope", false);
    // The row keeps the spelling of the first purchase; the second one only raises the quantity.
    EXPECT_EQ(dataColumn(s.gear, 1), (Names{"rope"}));
    EXPECT_EQ(dataColumn(s.gear, 0), (Names{"2"}));
}

TEST_F(GearAndWeapons, QuantityThatIsNoNumberCountsAsOne)
{
    s.gear.append({"some", "Rope"});
    // The unreadable "some" is taken as 1 and the purchase adds 1, giving 2. No error is raised,
    // unlike an unreadable advantage cost.
    addGear(s, c, "Rope", false);
    EXPECT_EQ(s.gear.cell(0, 1), "2");
}

TEST_F(GearAndWeapons, NothingIsBoughtUnderTheWarningOrWithoutSelection)
{
    // A value no empty gear list can produce, so that a skipped recalculation would show.
    s.gearMoney = "7";
    addGear(s, c, "Rope", true);
    addGear(s, c, std::nullopt, false);
    addGear(s, c, "", false);
    EXPECT_TRUE(s.gear.isEmpty());
    EXPECT_EQ(s.gearMoney, "0"); // the money totals ran all the same
}

TEST_F(GearAndWeapons, WeaponPurchaseCopiesTheRow)
{
    addWeapon(s, c, c.weapons.row(1), false);
    addWeapon(s, c, c.weapons.row(1), false);
    addWeapon(s, c, c.weapons.row(1), true);
    // Title row plus two weapons: the third call is under the availability warning and adds
    // nothing. Equal weapons get a row each, where gear would raise a quantity.
    ASSERT_EQ(s.weapons.rowCount(), 3);
    EXPECT_EQ(s.weapons.row(1), c.weapons.row(1));
    EXPECT_EQ(s.weapons.row(2), c.weapons.row(1));
    EXPECT_EQ(s.weaponMoney, "240");
    // 100 - 2 x 120 = -140: a lack of cash does not stop a purchase.
    EXPECT_EQ(s.cashRemaining, "-140");
}

TEST_F(GearAndWeapons, EmptyCatalogRowGoesIntoAnEmptyTableAsNothing)
{
    const Grid::Row empty(10);
    addWeapon(s, c, empty, false);
    EXPECT_TRUE(s.weapons.isEmpty());
    // An empty table still has two rows, the titles and one blank row, which the first real entry
    // fills. Code that counts entries must not rely on rowCount alone.
    EXPECT_EQ(s.weapons.rowCount(), 2);
}

// Writes the lines as the catalog file of `kind` in `dir` and loads it, as its dialog does.
void loadFile(Catalogs& catalogs, CatalogKind kind, const ScratchDirectory& dir, const Names& lines)
{
    dir.write(catalogDescriptor(kind).fileName, crlf(lines));
    // The load looks for the file in the working directory, so this object needs a name: an
    // unnamed temporary would be destroyed before loadCatalog runs.
    WorkingDirectory cwd(dir.path());
    loadCatalog(catalogs, kind);
}

TEST(GearPurchase, ACatalogReadAgainPricesThePurchaseThatFollows)
{
    // One Rope bought at 15, then the catalog file read again and a second piece bought: the money
    // follows the file as read last. A price looked up in the table as it stood before would give
    // 30, Lamp's 24, or 198 for the last "rope".
    struct Case {
        const char* what;
        Names file;
        const char* gearMoney;
    };
    // Two pieces are owned in the end: 2 x 20 = 40, then 0 for a name the catalog no longer has,
    // then 2 x 7 = 14 because "ROPE" sorts before "rope".
    const Case cases[] = {
        {"another price", {"Rope", "20", "1/A", "Braided rope"}, "40"},
        {"the name removed", {"Lamp", "12", "1/A", "Hand lamp"}, "0"},
        {"the name twice: the first row after the sort",
         {"rope", "99", "1/A", "Small letters", "Lamp", "12", "1/A", "Hand lamp", "ROPE", "7", "1/A",
          "Capitals"},
         "14"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ScratchDirectory dir;
        Catalogs catalogs;
        Sheet sheet;
        loadFile(catalogs, CatalogKind::Gear, dir,
                 {"Rope", "15", "1/A", "Braided rope", "Lamp", "12", "1/A", "Hand lamp"});
        addGear(sheet, catalogs, "Rope", false);
        ASSERT_EQ(sheet.gearMoney, "15");

        loadFile(catalogs, CatalogKind::Gear, dir, k.file);
        addGear(sheet, catalogs, "Rope", false);
        // The quantity rises in every case, even when the catalog has lost the name: the row is
        // matched on the sheet, and only its price comes from the catalog.
        EXPECT_EQ(dataColumn(sheet.gear, 0), (Names{"2"}));
        EXPECT_EQ(sheet.gearMoney, k.gearMoney);
    }
}

TEST(CatalogNameIndex, FirstRowOfAFoldedNameInTheTableAsItStands)
{
    Grid gear(4, 3, false, 0);
    gear.setCell(0, 0, "Rope");
    gear.setCell(0, 1, "ROPE");
    // The literal is split because a \x escape takes in all hex digits that follow, and D is one.
    // Looking it up with \xE9 below shows that folding covers accented letters, not just ASCII.
    gear.setCell(0, 2,
                 "M\xC9"
                 "DKIT"); // Windows-1252 capital E acute
    Grid weapons(10, 3, true, 0);
    weapons.setCell(0, 0, "Rope"); // the title row is never found
    weapons.setCell(0, 2, "rope");

    CatalogNameIndex index;
    EXPECT_EQ(index.firstRow(gear, "rope"), 0);
    EXPECT_EQ(index.firstRow(gear, "m\xE9"
                                   "dkit"),
              2);
    EXPECT_EQ(index.firstRow(gear, "Lamp"), -1);
    EXPECT_EQ(index.firstRow(gear, ""), -1);
    // The same index given another table answers for that one, and for a table after a change.
    EXPECT_EQ(index.firstRow(weapons, "ROPE"), 2);
    EXPECT_EQ(index.firstRow(weapons, ""), -1); // row 1 has no name, yet an empty name is never found
    gear.setCell(0, 0, "Lamp");
    // The earlier answer, row 0, is stale after the cell change; "ROPE" in row 1 is now the first
    // match.
    EXPECT_EQ(index.firstRow(gear, "rope"), 1);
    EXPECT_EQ(index.firstRow(gear, "LAMP"), 0);
    // The copy starts with the same contents and then loses a row, so the index must tell the two
    // tables apart: 0 in the copy, still 1 in the original.
    Grid copy = gear;
    copy.removeRow(0);
    EXPECT_EQ(index.firstRow(copy, "rope"), 0);
    EXPECT_EQ(index.firstRow(gear, "rope"), 1);
}

// ---- Skills ----

TEST(LearnSkill, CreationModeRow)
{
    Sheet s;
    // The last field is the awarded mark, which creation mode ignores: the skill is charged and
    // column 6 stays "0".
    NewSkill k{"Cooking", 3, "6", "Mental", "Field meals", true};
    EXPECT_EQ(learnSkill(s, k), std::nullopt);
    learnSkill(s, k);
    ASSERT_EQ(s.skills.rowCount(), 3);
    EXPECT_EQ(s.skills.row(1), (Grid::Row{"Cooking", "3", "6", "15", "Mental", "Field meals", "0", "0"}));
    EXPECT_EQ(s.skillPointsUsed, "12");
    // Learning the skill twice gives two rows and 6 + 6 = 12 points used, leaving 4 of 16.
    EXPECT_EQ(s.skillPointsRemaining, "4");
}

TEST(LearnSkill, CostTextIsStoredUnchangedAndCountsLeniently)
{
    Sheet s;
    learnSkill(s, NewSkill{"Cooking", 1, "cheap", "mental", "", false});
    EXPECT_EQ(s.skills.cell(2, 1), "cheap");
    EXPECT_EQ(s.skills.cell(4, 1), "mental");
    // Text that is no number counts as 0 in the skill total instead of throwing, as an advantage
    // cost would.
    EXPECT_EQ(s.skillPointsUsed, "0");
}

TEST(LearnSkill, EvolutionMode)
{
    struct Case {
        const char* what;
        int left;
        bool awarded;
        bool added;
        const char* ncstl;
        const char* advancementUsed;
    };
    const Case cases[] = {
        {"9 left, not awarded: refused", 9, false, false, "", "0"},
        {"9 left, awarded", 9, true, true, "1", "0"},
        {"10 left, not awarded", 10, false, true, "0", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        toEvolution(s, c.left);
        s.skillPointsUsed = "99"; // recomputed in every case
        const InfoText info = learnSkill(s, NewSkill{"Cooking", 1, "0", "Mental", "Meals", c.awarded});
        EXPECT_EQ(info.has_value(), !c.added);
        EXPECT_EQ(info.value_or(""), c.added ? "" : "You need 10 advancement points to buy a new skill.");
        EXPECT_EQ(s.skills.isEmpty(), !c.added);
        // Column 6 is "1" for an awarded skill and "0" for a paid one. After a refusal the blank
        // data row is still there, so the cell reads as empty.
        EXPECT_EQ(s.skills.cell(6, 1), c.ncstl);
        EXPECT_EQ(s.skillPointsUsed, "0");
        EXPECT_EQ(s.advancementUsed, c.advancementUsed);
        EXPECT_EQ(s.advancementLeft, std::to_string(c.left - std::stoi(c.advancementUsed)));
    }
}

TEST(SaveSkillEdit, WritesLevelCostAndAsp)
{
    Sheet s;
    s.skills.append({"Cooking", "2", "3", "", "Mental", "Meals", "0", "5"});
    EXPECT_EQ(saveSkillEdit(s, 1, "Cooking", 4, "10", 5), std::nullopt);
    // The roll modifier was left blank above and is filled in by the save; at level 4 it is 14,
    // one lower than the 15 of level 3 in the learning test.
    EXPECT_EQ(s.skills.row(1), (Grid::Row{"Cooking", "4", "10", "14", "Mental", "Meals", "0", "5"}));
    EXPECT_EQ(s.skillPointsUsed, "10");
    EXPECT_EQ(s.skillPointsRemaining, "6");
}

TEST(SaveSkillEdit, RowNoLongerHoldingTheSkillIsNotWritten)
{
    Sheet s;
    s.skills.append({"Swimming", "1", "1", "", "Athletic", "", "0", "0"});
    const Grid::Row before = s.skills.row(1);
    // In turn: a row holding another skill, one past the last row, the title row and a negative
    // index. All must be refused with a message, before any cell is read as the skill or written.
    for (int row : {1, 2, 0, -1}) {
        SCOPED_TRACE(row);
        const InfoText info = saveSkillEdit(s, row, "Cooking", 4, "10", 0);
        ASSERT_TRUE(info);
        EXPECT_NE(info->find("\"Cooking\""), std::string::npos);
        EXPECT_NE(info->find("nothing was saved"), std::string::npos);
        EXPECT_EQ(s.skills.row(1), before);
    }
}

} // namespace
