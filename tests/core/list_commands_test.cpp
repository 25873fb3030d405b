/*
 * Runs the commands of the advantage, gear, weapon and skill lists on a Sheet without any window,
 * against catalogs filled from literal bytes or small files. A typical case sets rows and totals
 * by hand, picks a row, calls a command and checks rows, points and money. Sheet tables are
 * addressed as (column, row) with the titles in row 0, so records start at row 1; the advantage
 * list is a vector with -1 for no choice. A failed conversion throws and leaves the sheet as it
 * was, while a missing price comes back as a text.
 */
#include "core/base/Errors.h"
#include "core/catalog/CatalogListCommands.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/sheet/ListCommands.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace folio;
using namespace folio::test;
namespace fs = std::filesystem;

namespace {

// A sheet and catalog tables that hold a few records, as after the dialogs were activated.
class ListCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An advantage record is three lines: name, description, cost. "Odd Price" has a cost that
        // is no number, for the case where a removal must fail before it changes anything.
        readCatalogBytes(c.advantages, CatalogKind::Advantages,
                         "ExtraEdge\r\nOne more Edge\r\n2\r\n"
                         "Exceptional Build\r\nBuild up to 7\r\n3\r\n"
                         "Keen Eyes\r\nSees far\r\n1\r\n"
                         "Odd Price\r\nCost is no number\r\nfree\r\n");
        // A gear record is four lines with the price second and the description last. "Trinket" is
        // found by name, but its price cannot be converted.
        readCatalogBytes(c.gear, CatalogKind::Gear,
                         "Rope\r\n15\r\n1/A\r\nBraided rope\r\n"
                         "Lamp\r\n12\r\n1/A\r\nHand lamp\r\n"
                         "Trinket\r\nabc\r\n1/A\r\nPrice unreadable\r\n");
        writeWeaponTitles(c.weapons);
        // A weapon record is ten lines read by position, the cost ninth and the description last.
        // Knife keeps its four empty lines, because leaving them out would move its cost of 20
        // into another column. Below the title row, Pistol is row 1 and Knife row 2.
        readCatalogBytes(c.weapons, CatalogKind::Weapons,
                         "Pistol\r\nSmall Arms\r\n2d6\r\n5\r\n10\r\n20\r\n12\r\n1/A\r\n120\r\nA pistol\r\n"
                         "Knife\r\nBlade\r\n1d6\r\n\r\n\r\n\r\n\r\n1/A\r\n20\r\nA knife\r\n");
        s.setStartingCash("1000");
    }

    // Chooses by exact text. There is no early exit, so of equal names the last one is chosen, and
    // a name not in the list leaves the earlier choice standing.
    void selectAdvantage(const std::string& name)
    {
        for (std::size_t i = 0; i < s.advantages.size(); ++i)
            if (s.advantages[i] == name)
                s.advantageIndex = static_cast<int>(i);
    }

    // Google Test builds a new fixture for every test, so no rows, totals or catalog records carry
    // over to the next one.
    Sheet s;
    Catalogs c;
};

// ---- Advantage list ----

TEST_F(ListCommands, RemoveExtraEdgeLowersEdgeAndRefundsItsCost)
{
    // A sheet here has one advantage point to spend, so 3 used less the cost of 2 gives 1 used and
    // 1 - 1 = 0 remaining. Index 1 then lies past the end of the list, so the choice goes back to
    // -1.
    s.advantages = {"Keen Eyes", "ExtraEdge"};
    s.advantagePointsUsed = "3";
    s.edge = "2";
    selectAdvantage("ExtraEdge");
    EXPECT_EQ(removeAdvantage(s, c), std::nullopt);
    EXPECT_EQ(s.advantages, (Names{"Keen Eyes"}));
    EXPECT_EQ(s.edge, "1");
    EXPECT_EQ(s.advantagePointsUsed, "1");
    EXPECT_EQ(s.advantagePointsRemaining, "0");
    EXPECT_EQ(s.advantageIndex, -1);
}

TEST_F(ListCommands, RemoveLooksTheNameUpIgnoringLetterCase)
{
    s.advantages = {"keen eyes"};
    s.advantagePointsUsed = "1";
    s.advantageIndex = 0;
    removeAdvantage(s, c);
    EXPECT_TRUE(s.advantages.empty());
    EXPECT_EQ(s.advantagePointsUsed, "0");
}

TEST_F(ListCommands, RemoveOfANameMissingFromTheCatalogStillRemovesIt)
{
    s.advantages = {"Lost Art", "ExtraEdge"};
    s.advantagePointsUsed = "5";
    s.edge = "2";
    s.advantageIndex = 0;
    const InfoText info = removeAdvantage(s, c);
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("No cost was found for \"Lost Art\" in the catalog file \"Advan.dat\""),
              std::string::npos);
    EXPECT_EQ(s.advantages, (Names{"ExtraEdge"}));
    EXPECT_EQ(s.advantagePointsUsed, "5");

    // An emptied catalog (two rows without a name) does not match an entry either.
    clearTable(c.advantages);
    // The choice must be set again, because a removal resets it to -1. Edge still falls from 2 to
    // 1 here: that step depends on the entry's name, not on finding its record.
    s.advantageIndex = 0;
    EXPECT_TRUE(removeAdvantage(s, c));
    EXPECT_TRUE(s.advantages.empty());
    EXPECT_EQ(s.edge, "1");
}

TEST_F(ListCommands, RemoveThatCannotConvertChangesNothing)
{
    struct Case {
        const char* entry;
        const char* used;
    };
    // The first entry fails on the catalog cost "free", the second on the sheet's own total "four"
    // with a good cost of 2. Both numbers have to be converted before the entry, the total, Edge
    // or the choice is touched, or a throw would leave a half-done removal.
    for (const Case& k : {Case{"Odd Price", "4"}, Case{"ExtraEdge", "four"}}) {
        SCOPED_TRACE(k.entry);
        s.advantages = {"Keen Eyes", k.entry};
        s.advantagePointsUsed = k.used;
        s.edge = "2";
        s.advantageIndex = 1;
        EXPECT_THROW(removeAdvantage(s, c), ConversionError);
        EXPECT_EQ(s.advantages, (Names{"Keen Eyes", k.entry}));
        EXPECT_EQ(s.advantagePointsUsed, k.used);
        EXPECT_EQ(s.edge, "2");
        EXPECT_EQ(s.advantageIndex, 1);
    }
}

TEST_F(ListCommands, RemoveWithNothingSelectedOnlyRecomputes)
{
    s.advantages = {"Keen Eyes"};
    s.advantagePointsUsed = "4";
    s.advantageIndex = -1;
    EXPECT_EQ(removeAdvantage(s, c), std::nullopt);
    EXPECT_EQ(s.advantages, (Names{"Keen Eyes"}));
    // 1 - 4 = -3: the remaining points are worked out again even without a removal, and the
    // negative result sets the red flag.
    EXPECT_EQ(s.advantagePointsRemaining, "-3");
    EXPECT_TRUE(s.advantageRemainingRed);
}

TEST_F(ListCommands, ClearAllDropsExceptionalBoundsButKeepsEdge)
{
    s.advantages = {"Exceptional Build", "ExtraEdge"};
    // "Exceptional Build" lifts the upper bound of 6, which lets 7 be set. After the clear the
    // bound is 6 again and the value is pulled down with it.
    s.applyExceptionalAdvantages();
    s.build.set(7);
    ASSERT_EQ(s.build.value(), 7);
    s.edge = "2";
    s.advantagePointsUsed = "5";
    clearAdvantages(s);
    EXPECT_TRUE(s.advantages.empty());
    EXPECT_EQ(s.build.value(), 6);
    EXPECT_EQ(s.build.upper(), 6);
    EXPECT_EQ(s.edge, "2");
    EXPECT_EQ(s.advantagePointsUsed, "0");
    EXPECT_EQ(s.advantagePointsRemaining, "1");
}

TEST_F(ListCommands, AdvantageInfoReadsTheCatalogOnce)
{
    WorkingDirectory cwd(fs::path(FOLIO_TEST_DATA_DIR) / "catalogs" / "sorted");
    s.advantages = {"APPLE", "Durian"};
    s.advantageIndex = 0;
    EXPECT_EQ(advantageInfo(s, c), "Round fruit");
    // The three names come from the file and replace the four records of SetUp; "APPLE" finds
    // "apple" whatever the letter case.
    EXPECT_EQ(dataColumn(c.advantages, 0), (Names{"Banana", "apple", "cherry"}));
    s.advantageIndex = 1;
    try {
        advantageInfo(s, c);
        ADD_FAILURE() << "no error";
    } catch (const LookupError& e) {
        EXPECT_STREQ(e.what(), "\"Durian\" was not found in the catalog file \"Advan.dat\".");
    }
}

TEST_F(ListCommands, InfoWithAMissingCatalogKeepsTheTable)
{
    WorkingDirectory cwd(fs::path(FOLIO_TEST_DATA_DIR) / "catalogs" / "single"); // no "Advan.dat"
    s.advantages = {"Keen Eyes"};
    s.advantageIndex = 0;
    EXPECT_THROW(advantageInfo(s, c), FileError);
    // Row 2 is where SetUp put it, since the advantage table has no title row. A missing file has
    // to be noticed before the old rows are dropped.
    EXPECT_EQ(c.advantages.find(0, "Keen Eyes"), 2);
}

// ---- Gear table ----

TEST_F(ListCommands, GearRemoveTakesOnePieceAtATime)
{
    s.gear.append({"3", "Rope"});
    s.gear.append({"1", "Lamp"});
    recalculateMoneyTotals(s, c.gear, c.weapons);
    ASSERT_EQ(s.gearMoney, "57");
    s.gear.setCurrent(0, 1);
    EXPECT_EQ(removeGear(s, c), std::nullopt);
    EXPECT_EQ(dataColumn(s.gear, 0), (Names{"2", "1"}));
    EXPECT_EQ(s.gearMoney, "42");
    EXPECT_EQ(s.cashRemaining, "958");

    s.gear.setCurrent(0, 2);
    removeGear(s, c);
    EXPECT_EQ(dataColumn(s.gear, 1), (Names{"Rope"}));
    EXPECT_EQ(s.gear.rowCount(), 2);

    s.gear.setCurrent(0, 1);
    removeGear(s, c);
    removeGear(s, c);
    EXPECT_TRUE(s.gear.isEmpty());
    // An emptied table keeps two rows, the titles and one empty row, which the next append fills.
    EXPECT_EQ(s.gear.rowCount(), 2);
    EXPECT_EQ(s.gearMoney, "0");

    // On an empty table nothing is removed and nothing is said.
    EXPECT_EQ(removeGear(s, c), std::nullopt);
}

TEST_F(ListCommands, GearRemoveOfAnItemMissingFromTheCatalog)
{
    s.gear.append({"2", "Compass"});
    s.gearMoney = "30";
    s.gear.setCurrent(0, 1);
    // An item without a price still loses one piece, 2 to 1, and the returned text names both item
    // and file. The second call takes the last piece and the row with it.
    const InfoText info = removeGear(s, c);
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("No cost was found for \"Compass\" in the catalog file \"gear.Dat\""),
              std::string::npos);
    EXPECT_EQ(s.gear.cell(0, 1), "1");
    removeGear(s, c);
    EXPECT_TRUE(s.gear.isEmpty());
}

TEST_F(ListCommands, GearRemoveTakesARowWithoutAnItem)
{
    // A character file without gear loaded into a sheet that held gear leaves an empty record at
    // the end of the gear table; "Remove" takes it away like a single piece, at no price.
    s.gear.append({"2", "Rope"});
    s.gear.append({"", ""});
    recalculateMoneyTotals(s, c.gear, c.weapons);
    ASSERT_EQ(s.gearMoney, "30");
    s.gear.setCurrent(0, 2);
    EXPECT_EQ(removeGear(s, c), std::nullopt);
    EXPECT_EQ(dataColumn(s.gear, 1), (Names{"Rope"}));
    EXPECT_EQ(dataColumn(s.gear, 0), (Names{"2"}));
    EXPECT_EQ(s.gearMoney, "30");
}

TEST_F(ListCommands, GearRemoveThatCannotConvertChangesNothing)
{
    s.gear.append({"2", "Trinket"});
    s.gearMoney = "10";
    s.gear.setCurrent(0, 1);
    EXPECT_THROW(removeGear(s, c), ConversionError);
    EXPECT_EQ(s.gear.cell(0, 1), "2");
    EXPECT_EQ(s.gearMoney, "10");

    // Rope has a readable price, so now the sheet's own total is what fails. The quantity is still
    // 2 after both throws, so it may be written only after both conversions.
    s.gear.setCell(1, 1, "Rope");
    s.gearMoney = "lots";
    EXPECT_THROW(removeGear(s, c), ConversionError);
    EXPECT_EQ(s.gear.cell(0, 1), "2");
    EXPECT_EQ(s.gearMoney, "lots");
}

TEST_F(ListCommands, ClearLeavesTitlesAndOneEmptyRow)
{
    s.gear.setTitles({"Qty", "Item"});
    s.gear.append({"1", "Rope"});
    s.gear.append({"1", "Lamp"});
    clearGear(s, c);
    EXPECT_EQ(s.gear.rowCount(), 2);
    EXPECT_EQ(s.gear.cell(1, 0), "Item");
    EXPECT_TRUE(s.gear.isEmpty());
    EXPECT_EQ(s.gearMoney, "0");

    s.weapons.setTitles({"Weapon", "Skill"});
    s.weapons.append(c.weapons.row(1));
    s.weapons.append(c.weapons.row(2));
    recalculateMoneyTotals(s, c.gear, c.weapons);
    clearWeapons(s, c);
    EXPECT_EQ(s.weapons.rowCount(), 2);
    EXPECT_EQ(s.weapons.cell(0, 0), "Weapon");
    EXPECT_TRUE(s.weapons.isEmpty());
    EXPECT_EQ(s.weaponMoney, "0");

    s.skills.setTitles({"Skill"});
    s.skills.append({"Cooking", "2", "3"});
    s.skillPointsUsed = "3";
    clearSkills(s);
    EXPECT_EQ(s.skills.rowCount(), 2);
    EXPECT_EQ(s.skills.cell(0, 0), "Skill");
    EXPECT_TRUE(s.skills.isEmpty());
    EXPECT_EQ(s.skillPointsUsed, "0");
    EXPECT_EQ(s.skillPointsRemaining, "16");
}

TEST_F(ListCommands, GearInfo)
{
    WorkingDirectory cwd(fs::path(FOLIO_TEST_DATA_DIR) / "catalogs" / "single");
    s.gear.append({"1", "ROPE, 20 M"});
    EXPECT_EQ(gearInfo(s, c), "Braided climbing rope");
    EXPECT_EQ(c.gear.rowCount(), 2);
    s.gear.setCell(1, 1, "Tent");
    EXPECT_THROW(gearInfo(s, c), LookupError);
}

// "Info" where nothing is chosen shows a line naming the list or table, never an earlier text.
TEST_F(ListCommands, InfoOnNothingSaysSoNamingTheTable)
{
    WorkingDirectory cwd(fs::path(FOLIO_TEST_DATA_DIR) / "catalogs" / "single");
    // The directory "single" has no "Advan.dat", so the advantage case moves to "sorted" for its
    // own call, while the gear case reads from "single". An absent text becomes "(none)", which
    // equals no expected line.
    const auto info = [this](int table) -> std::string {
        switch (table) {
        case 0: {
            WorkingDirectory advantages(fs::path(FOLIO_TEST_DATA_DIR) / "catalogs" / "sorted");
            return advantageInfo(s, c).value_or("(none)");
        }
        case 1: return gearInfo(s, c).value_or("(none)");
        case 2: return weaponInfo(s);
        default: return skillInfo(s);
        }
    };
    EXPECT_EQ(info(0), "The advantage list is empty.");
    EXPECT_EQ(info(1), "The gear table is empty.");
    EXPECT_EQ(info(2), "The weapon table is empty.");
    EXPECT_EQ(info(3), "The skill table is empty.");

    // A list or table with entries, where the chosen row holds none (or nothing is chosen).
    s.advantages = {"APPLE"};
    s.advantageIndex = -1;
    s.gear.append({"1", "ROPE, 20 M"});
    s.gear.append({"", ""});
    // Row 2 is the empty record just added, so each table holds entries while its chosen row does
    // not. The advantage list has no such row; an index of -1 takes its part.
    s.gear.setCurrent(1, 2);
    s.weapons.append({"Knife"});
    s.weapons.append({""});
    s.weapons.setCurrent(0, 2);
    s.skills.append({"Cooking"});
    s.skills.append({""});
    s.skills.setCurrent(0, 2);
    EXPECT_EQ(info(0), "No advantage is chosen in the advantage list.");
    EXPECT_EQ(info(1), "The chosen row of the gear table holds no item.");
    EXPECT_EQ(info(2), "The chosen row of the weapon table holds no weapon.");
    EXPECT_EQ(info(3), "The chosen row of the skill table holds no skill.");
}

// ---- Weapon table ----

TEST_F(ListCommands, WeaponRemoveInfoAndMoney)
{
    s.weapons.append(c.weapons.row(1));
    s.weapons.append(c.weapons.row(2));
    recalculateMoneyTotals(s, c.gear, c.weapons);
    EXPECT_EQ(s.weaponMoney, "140");
    s.weapons.setCurrent(0, 2);
    EXPECT_EQ(weaponInfo(s), "A knife");
    removeWeapon(s, c);
    EXPECT_EQ(dataColumn(s.weapons, 0), (Names{"Pistol"}));
    EXPECT_EQ(s.weaponMoney, "120");
    EXPECT_EQ(s.cashRemaining, "880");
    // No row is chosen again: once the Knife in row 2 is gone, the current row has to fall back to
    // the Pistol for this call to empty the table.
    removeWeapon(s, c);
    EXPECT_TRUE(s.weapons.isEmpty());
    EXPECT_EQ(s.weaponMoney, "0");
}

// A weapon record of "Weapon.Dat" with its name and cost.
Names weaponRecord(const std::string& name, const std::string& cost)
{
    return {name, "Small Arms", "2d6", "5", "10", "20", "12", "1/A", cost, "A weapon"};
}

// Writes the records as "Weapon.Dat" in `dir` and loads it, as the weapon dialog does.
void loadWeapons(Catalogs& catalogs, const ScratchDirectory& dir, const std::vector<Names>& records)
{
    std::string file;
    for (const Names& record : records)
        file += crlf(record);
    dir.write("Weapon.Dat", file);
    // The catalog is looked up by its file name in the working directory, hence the switch before
    // the load. Run again on the same Catalogs, the load replaces the records read before.
    WorkingDirectory cwd(dir.path());
    loadCatalog(catalogs, CatalogKind::Weapons);
}

TEST(WeaponRemove, AfterTheCatalogWasReadAgain)
{
    // A first removal prices the sheet with the catalog as first read; the catalog file is then
    // read again, and the next removal prices what is left, two Pistols and a Knife, by the file as
    // read last. A price looked up in the table as it stood before would give 260, 130, or fail.
    struct Case {
        const char* what;
        std::vector<Names> records;
        const char* weaponMoney;
    };
    const Case cases[] = {
        {"another price", {weaponRecord("Pistol", "150"), weaponRecord("Knife", "20")}, "320"},
        {"a name removed", {weaponRecord("Knife", "20")}, "20"},
        {"a name twice: the first in file order",
         {weaponRecord("Knife", "25"), weaponRecord("PISTOL", "80"), weaponRecord("pistol", "300")},
         "185"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ScratchDirectory dir;
        Catalogs catalogs;
        Sheet sheet;
        loadWeapons(catalogs, dir, {weaponRecord("Pistol", "120"), weaponRecord("Knife", "20")});
        // Two Pistols and three Knives cost 2 x 120 + 3 x 20 = 300; removing the Knife in row 5
        // leaves 280.
        for (int row : {1, 1, 2, 2, 2})
            sheet.weapons.append(catalogs.weapons.row(row));
        sheet.weapons.setCurrent(0, 5);
        removeWeapon(sheet, catalogs);
        ASSERT_EQ(sheet.weaponMoney, "280");

        loadWeapons(catalogs, dir, k.records);
        // Row 4 is a Knife, so two Pistols and one Knife are left: 2 x 150 + 20 = 320 in the first
        // case, 20 in the second, where Pistol has no price and counts nothing, and 2 x 80 + 25 =
        // 185 in the third.
        sheet.weapons.setCurrent(0, 4);
        removeWeapon(sheet, catalogs);
        EXPECT_EQ(dataColumn(sheet.weapons, 0), (Names{"Pistol", "Pistol", "Knife"}));
        EXPECT_EQ(sheet.weaponMoney, k.weaponMoney);
    }
}

TEST_F(ListCommands, RefundsAfterTheCatalogWasReadAgain)
{
    s.advantages = {"Keen Eyes", "Keen Eyes"};
    s.advantagePointsUsed = "10";
    s.advantageIndex = 0;
    removeAdvantage(s, c);
    ASSERT_EQ(s.advantagePointsUsed, "9");
    s.gear.append({"3", "Rope"});
    s.gear.setCurrent(0, 1);
    removeGear(s, c);
    // No gear total was set before: removeGear adds up the rows that are left, 2 x 15 = 30. The
    // advantage points are a running total instead, 10 - 1 = 9.
    ASSERT_EQ(s.gearMoney, "30");

    ScratchDirectory dir;
    dir.write("Advan.dat", crlf({"ExtraEdge", "One more Edge", "2", "Keen Eyes", "Sees far", "4"}));
    dir.write("gear.Dat", crlf({"Lamp", "12", "1/A", "Hand lamp"}));
    {
        WorkingDirectory cwd(dir.path());
        reloadCatalog(c, CatalogKind::Advantages);
        reloadCatalog(c, CatalogKind::Gear);
    }
    // The cost the catalog gives now comes off; an item gone from the catalog is said to be so.
    s.advantageIndex = 0;
    EXPECT_EQ(removeAdvantage(s, c), std::nullopt);
    EXPECT_EQ(s.advantagePointsUsed, "5");
    const InfoText info = removeGear(s, c);
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("No cost was found for \"Rope\""), std::string::npos);
    EXPECT_EQ(dataColumn(s.gear, 0), (Names{"1"}));
    // Rope has no price any more, so the piece still on the sheet adds nothing and the total drops
    // to 0.
    EXPECT_EQ(s.gearMoney, "0");
}

TEST_F(ListCommands, WeaponSortComparesText)
{
    // The title row stays in place, also before the window has written the titles into it.
    for (const char* dmg : {"10", "9", "12"})
        s.weapons.append({"W" + std::string(dmg), "", dmg});
    // The column of the current cell, 2, is the sort key. As text "12" comes before "9"; as
    // numbers the order would be 9, 10, 12.
    s.weapons.setCurrent(2, 1);
    sortWeapons(s);
    EXPECT_EQ(dataColumn(s.weapons, 2), (Names{"10", "12", "9"}));
}

// ---- Skill table ----

class SkillTable : public ListCommands {
protected:
    void SetUp() override
    {
        ListCommands::SetUp();
        s.skills.setTitles({"Skill", "Level", "Cost", "Mod Roll", "Class", "Desc", "NCSTL", "ASP"});
    }
    void add(std::string name, std::string cost = "0")
    {
        // The cells follow the order of the titles above. A leading "+" in the name marks a
        // package header and "-" a member of it. Points are not summed here but by a later call.
        s.skills.append({std::move(name), "1", std::move(cost), "", "Mental", "d", "0", "0"});
    }
};

TEST_F(SkillTable, DeletePackageHeaderTakesItsMembersAndKeepsWhatFollows)
{
    add("Cooking", "1");
    add("+Pack", "9");
    add("-Tactics");
    add("-Survival");
    add("Swimming", "3");
    // This call also sums the cost column: 1 + 9 + 0 + 0 + 3 = 13. The header carries the cost of
    // the package, so deleting it gives back 9 and leaves 4.
    s.recalculateRollModifiers();
    ASSERT_EQ(s.skillPointsUsed, "13");
    s.skills.setCurrent(0, 2);
    deleteSkill(s);
    EXPECT_EQ(dataColumn(s.skills, 0), (Names{"Cooking", "Swimming"}));
    EXPECT_EQ(s.skillPointsUsed, "4");
    EXPECT_EQ(s.skillPointsRemaining, "12");
}

TEST_F(SkillTable, DeleteOfAMemberRowDoesNothing)
{
    add("+Pack", "9");
    add("-Tactics");
    s.skills.setCurrent(0, 2);
    deleteSkill(s);
    EXPECT_EQ(dataColumn(s.skills, 0), (Names{"+Pack", "-Tactics"}));
}

TEST_F(SkillTable, DeleteOfAPackageThatIsTheWholeTableLeavesItEmpty)
{
    add("+Pack", "9");
    add("-Tactics");
    add("-Survival");
    s.skills.setCurrent(0, 1);
    deleteSkill(s);
    EXPECT_TRUE(s.skills.isEmpty());
    EXPECT_EQ(s.skills.rowCount(), 2);
    EXPECT_EQ(s.skills.cell(0, 0), "Skill");
    EXPECT_EQ(s.skillPointsUsed, "0");

    // Two packages one after the other: only the first goes.
    add("+One", "1");
    add("-A");
    add("+Two", "2");
    add("-B");
    // The first append filled the empty row left above, so "+One" is row 1. The deletion runs over
    // the "-" rows after it and stops at the next name without that sign, here "+Two".
    deletePackage(s, 1);
    EXPECT_EQ(dataColumn(s.skills, 0), (Names{"+Two", "-B"}));
}

TEST_F(SkillTable, DeleteOfAPlainSkillAndOfAnEmptyTable)
{
    deleteSkill(s);
    EXPECT_TRUE(s.skills.isEmpty());
    add("Cooking", "1");
    add("Swimming", "3");
    s.skills.setCurrent(0, 1);
    deleteSkill(s);
    EXPECT_EQ(dataColumn(s.skills, 0), (Names{"Swimming"}));
    EXPECT_EQ(s.skillPointsUsed, "3");
}

TEST_F(SkillTable, InfoShowsTheDescription)
{
    s.skills.append({"Cooking", "1", "1", "", "Mental", "Field meals", "0", "0"});
    EXPECT_EQ(skillInfo(s), "Field meals");
}

TEST_F(SkillTable, EditOpensOnlyOnSkillRowsAndAlwaysRecomputes)
{
    s.skillPointsUsed = "20";
    EXPECT_EQ(editSkill(s), std::nullopt); // empty table
    // 16 - 20 = -4: the points left are worked out even when there is nothing to edit.
    EXPECT_EQ(s.skillPointsRemaining, "-4");

    s.skills.append({"+Pack", " ", "9", "", " ", " ", " ", "0"});
    s.skills.append({"-Tactics", "2", "0", "", "Mental", "Plans", "2", "0"});
    s.skills.append({" odd", "1", "1", "", "Mental", "d", "0", "0"});
    s.skills.append({"Cooking", "3", "6", "", "Mental", "Meals", "1", "4"});
    // Row 1 is a package header and row 3 has a name starting with a space; neither opens the
    // editor.
    s.skills.setCurrent(0, 1);
    EXPECT_EQ(editSkill(s), std::nullopt);
    s.skills.setCurrent(0, 3);
    EXPECT_EQ(editSkill(s), std::nullopt);

    s.skills.setCurrent(0, 2);
    auto member = editSkill(s);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->skill, "-Tactics");
    EXPECT_EQ(member->freeLevelValue, 2);

    s.skills.setCurrent(0, 4);
    auto v = editSkill(s);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->row, 4);
    EXPECT_EQ(v->skill, "Cooking");
    EXPECT_EQ(v->skillClass, "Mental");
    EXPECT_EQ(v->description, "Meals");
    EXPECT_EQ(v->freeLevel, "1");
    EXPECT_EQ(v->level, 3);
    EXPECT_EQ(v->asp, 4);
}

TEST_F(ListCommands, ObserversHearOncePerCommand)
{
    int calls = 0;
    // The observer is in place before the row is added, so a notice from those table edits would
    // count as well. The removal changes the quantity, the gear total and the money left, and all
    // of it has to arrive as one notice.
    s.addObserver([&] { ++calls; });
    s.gear.append({"3", "Rope"});
    s.gear.setCurrent(0, 1);
    removeGear(s, c);
    EXPECT_EQ(calls, 1);
}

} // namespace

TEST_F(ListCommands, MoneyTotalsStopAtTheLimitInsteadOfWrapping)
{
    // Three rows of the most pieces an entry holds, at the highest price an entry holds: more
    // than the 64-bit range. The totals stay at its end, the money left at the other end.
    readCatalogBytes(c.gear, CatalogKind::Gear, "Gem\r\n2147483647\r\n1/A\r\nA gem\r\n");
    // One row is 2147483647 squared, 4611686014132420609. Two rows still fit below
    // 9223372036854775807 and the third does not, so the adding up has to stop at the limit too.
    for (int i = 0; i < 3; ++i)
        s.gear.append({"2147483647", "Gem"});
    s.setStartingCash("-2147483648");
    recalculateMoneyTotals(s, c.gear, c.weapons);
    EXPECT_EQ(s.gearMoney, "9223372036854775807");
    EXPECT_EQ(s.cashRemaining, "-9223372036854775808");
    s.recalculateTotals();
    EXPECT_EQ(s.cashRemaining, "-9223372036854775808");
    EXPECT_TRUE(s.cashRemainingRed);

    // A total above the range of one entry still counts with its value in the money left.
    s.gear.clearData();
    s.gear.append({"2", "Gem"});
    s.setStartingCash("0");
    recalculateMoneyTotals(s, c.gear, c.weapons);
    // 2 x 2147483647 = 4294967294, beyond a 32-bit int. Cutting it to the limit of one entry would
    // leave -2147483647 instead of the full amount.
    EXPECT_EQ(s.gearMoney, "4294967294");
    s.recalculateTotals();
    EXPECT_EQ(s.cashRemaining, "-4294967294");
}
