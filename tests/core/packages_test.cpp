/*
 * Takes Clan and Inner Sphere skill packages into a character sheet and compares the rows and
 * point totals that result with expected values written out here. A test sets the choices on a
 * SkillPackages object, calls one of its take methods, and then reads the sheet that object was
 * built on. The fixture fills the skill catalog first, because a skill the catalog does not hold
 * is left out of the package, while the package header and its price are still added. The MOS
 * rules are checked apart from that, without a sheet, from lists of chosen names. A take that is
 * refused returns a text, and one that goes through returns nullopt.
 */
#include "core/base/Errors.h"
#include "core/catalog/CatalogReader.h"
#include "core/packages/Packages.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace folio;
using namespace folio::test;

namespace {

// Opened in binary so the bytes reach the catalog reader with their line ends unchanged. A file
// that cannot be opened gives an empty string here and no error, since the iterators are at the
// end from the start.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sheet, and a skill catalog that holds the sample catalog, which names every package and MOS skill.
class PackagesTest : public ::testing::Test {
protected:
    // The catalog is read by its full path, so a test need not stand in the examples directory
    // unless it calls activate() or initialize(), which look in the working directory. GoogleTest
    // builds a new fixture for each test, so no test sees the rows another one added.
    PackagesTest()
    {
        readCatalogBytes(catalogs.skills, CatalogKind::Skills,
                         readFile(fs::path(FOLIO_EXAMPLES_DIR) / "Skills.Dat"));
    }

    // Leaves out the title row: entry 0 is table row 1. After one package on an empty table, entry
    // 0 is therefore its header and the skills follow.
    Names skillColumn(int col) const { return dataColumn(sheet.skills, col); }

    Sheet sheet;
    Catalogs catalogs;
    // Must stay below sheet and catalogs, which it is built from. It is constructed before the
    // constructor body fills the catalog, and still finds the skills because it works on these
    // same objects.
    SkillPackages packages{sheet, catalogs};
};

TEST_F(PackagesTest, ClanPackageCaptionsKeepTheirBlanks)
{
    // The blanks line the prices up in the window's proportional face.
    const std::pair<const char*, std::size_t> expected[] = {{"Primary Clan Warrior", 11},
                                                            {"Secondary Clan Warrior", 5},
                                                            {"Clan Pilot", 28},
                                                            {"Clan Elemental", 19}};
    const char* prices[] = {"20", "12", "16", "16"};
    for (std::size_t i = 0; i < kClanPackages.size(); ++i) {
        // A caption is the name, a fixed number of blanks and the price: "Clan Pilot" with 28
        // blanks and "16" makes 40 characters.
        EXPECT_EQ(kClanPackages[i].caption,
                  std::string(expected[i].first) + std::string(expected[i].second, ' ') + prices[i]);
        EXPECT_EQ(kClanPackages[i].cost, prices[i]);
    }
    // The Pilot and Elemental packages both cost 16, so comparing prices would not notice if they
    // shared one header.
    EXPECT_EQ(kClanPackages[3].header.front(), '+');
    EXPECT_NE(kClanPackages[3].header, kClanPackages[2].header);
}

TEST_F(PackagesTest, PrimaryClanWarriorOnAnEmptyTable)
{
    // The selection is an index into kClanPackages, so 0 is Primary Clan Warrior.
    packages.clanPackage = 0;
    packages.takeClanPackage();

    ASSERT_EQ(sheet.skills.rowCount(), 12); // title row, header, ten skills
    // The header row carries the whole price in column 2. Column 3 is an empty string, while
    // columns 1, 4, 5 and 6 hold one blank, and the comparison tells these apart.
    EXPECT_EQ(sheet.skills.row(1),
              (Grid::Row{"+Primary ClanWarrior Package", " ", "20", "", " ", " ", " ", "0"}));
    EXPECT_EQ(skillColumn(0), (Names{"+Primary ClanWarrior Package", "-Gunnery-Ironstrider", "-Interrogation",
                                     "-Leadership", "-Medtech", "-Piloting-Ironstrider", "-Small Arms",
                                     "-Survival", "-Tactics", "-Technition-Ironstrider", "-Unarmed Combat"}));
    // Column 1 and column 6 hold the same level for a skill the package brings, and a blank for
    // the header.
    EXPECT_EQ(skillColumn(1), (Names{" ", "4", "1", "1", "1", "3", "2", "1", "2", "2", "1"}));
    EXPECT_EQ(skillColumn(6), (Names{" ", "4", "1", "1", "1", "3", "2", "1", "2", "2", "1"}));
    // Starts at row 2, past the title row and the package header. The skills cost 0, so the points
    // used come from the header alone: 20 + 10 * 0 = 20.
    for (int r = 2; r < sheet.skills.rowCount(); ++r) {
        EXPECT_EQ(sheet.skills.cell(2, r), "0");
        EXPECT_EQ(sheet.skills.cell(7, r), "0");
        EXPECT_FALSE(sheet.skills.cell(3, r).empty()) << "no roll modifier in row " << r;
    }
    // Class and description come from the catalog record.
    const int gunnery = catalogs.skills.find(0, "Gunnery-Ironstrider");
    // The two columns swap places on the way: the catalog has the description in column 1 and the
    // class in column 2, the sheet has the class in column 4 and the description in column 5.
    EXPECT_EQ(sheet.skills.cell(4, 2), catalogs.skills.cell(2, gunnery));
    EXPECT_EQ(sheet.skills.cell(5, 2), catalogs.skills.cell(1, gunnery));
    EXPECT_EQ(sheet.skillPointsUsed, "20");
    // A package that costs more than is left is still taken: 16 - 20 = -4, and the negative
    // remainder turns the red flag on.
    EXPECT_EQ(sheet.skillPointsRemaining, "-4");
    EXPECT_TRUE(sheet.skillRemainingRed);
}

TEST_F(PackagesTest, EveryClanPackageFindsAllItsSkillsInTheSampleCatalog)
{
    // Counts the title row. The packages bring 11, 11, 7 and 11 rows with their headers, so the
    // table grows to 12, 23, 30 and 41 rows. A skill missing from the catalog would be skipped and
    // leave the count short at its package.
    int expectedRows = 1;
    int price = 0;
    for (std::size_t i = 0; i < kClanPackages.size(); ++i) {
        packages.clanPackage = static_cast<int>(i);
        packages.takeClanPackage();
        expectedRows += 1 + static_cast<int>(kClanPackages[i].skills.size());
        price += std::stoi(std::string(kClanPackages[i].cost));
        EXPECT_EQ(sheet.skills.rowCount(), expectedRows) << kClanPackages[i].caption;
    }
    // Each take appends its own package after what the table holds and is counted again.
    EXPECT_EQ(sheet.skillPointsUsed, std::to_string(price));
}

// What each Clan package puts into the skill table, written out in full: the header's text and
// price, then every skill with its level, in this order.
struct ClanContent {
    int button; // RadioButton32 .. RadioButton29 as 0 .. 3
    const char* header;
    const char* cost;
    std::vector<std::pair<const char*, int>> skills;
};

// Kept apart from kClanPackages on purpose of comparison: a change to a level, a price or the
// order there has to be made here too, or the next test fails.
const ClanContent kClanContents[] = {
    {0,
     "+Primary ClanWarrior Package",
     "20",
     {{"Gunnery-Ironstrider", 4},
      {"Interrogation", 1},
      {"Leadership", 1},
      {"Medtech", 1},
      {"Piloting-Ironstrider", 3},
      {"Small Arms", 2},
      {"Survival", 1},
      {"Tactics", 2},
      {"Technition-Ironstrider", 2},
      {"Unarmed Combat", 1}}},
    {1,
     "+Secondary ClanWarrior Package",
     "12",
     {{"Gunnery-Ironstrider", 3},
      {"Interrogation", 1},
      {"Leadership", 1},
      {"Medtech", 1},
      {"Piloting-Ironstrider", 2},
      {"Small Arms", 2},
      {"Survival", 1},
      {"Tactics", 1},
      {"Technition-Ironstrider", 1},
      {"Unarmed Combat", 1}}},
    {2,
     "+Clan Pilot Package",
     "16",
     {{"Gunnery-AeroSpace", 4},
      {"Medtech", 1},
      {"Piloting-Aerospace", 2},
      {"Small Arms", 1},
      {"Tactics", 2},
      {"Technition-AeroSpace", 2}}},
    {3,
     "+Clan Elemental Package",
     "16",
     {{"Blade", 1},
      {"Gunnery-Battle Suit", 3},
      {"Interrogation", 1},
      {"Medtech", 1},
      {"Piloting-Battle Suit", 3},
      {"Small Arms", 2},
      {"Survival", 1},
      {"Tactics", 1},
      {"Technition-Battle Suit", 1},
      {"Unarmed Combat", 2}}},
};

TEST_F(PackagesTest, EveryClanPackageTakenTwiceGivesItsRowsTwiceAndChargesTwice)
{
    // The characteristics at start: Athletic 15, Physical 17, Mental 18, Social 19.
    const auto characteristic = [](const std::string& cls) {
        // A class outside these four gives -1, which makes the expected roll modifier negative, so
        // the row comparison points at the skill.
        return cls == "Athletic"   ? 15
               : cls == "Physical" ? 17
               : cls == "Mental"   ? 18
               : cls == "Social"   ? 19
                                   : -1;
    };
    for (const ClanContent& c : kClanContents) {
        // A new sheet for each package lets the totals start at zero; only the catalog is shared
        // with the fixture.
        Sheet fresh;
        SkillPackages take(fresh, catalogs);
        take.clanPackage = c.button;
        take.takeClanPackage();
        take.takeClanPackage();
        const int size = 1 + static_cast<int>(c.skills.size());
        // The second take neither replaces nor merges with the first. With ten skills a package
        // has 11 rows, so the table ends at 1 + 2 * 11 = 23 rows and the second header stands in
        // row 12.
        ASSERT_EQ(fresh.skills.rowCount(), 1 + 2 * size) << c.header;
        for (int copy = 0; copy < 2; ++copy) {
            const int header = 1 + copy * size;
            EXPECT_EQ(fresh.skills.row(header), (Grid::Row{c.header, " ", c.cost, "", " ", " ", " ", "0"}));
            for (std::size_t i = 0; i < c.skills.size(); ++i) {
                const int r = header + 1 + static_cast<int>(i);
                const auto [name, level] = c.skills[i];
                const int found = catalogs.skills.find(0, name);
                // Ends the test before a negative row number is used to read the catalog below.
                ASSERT_GE(found, 0) << name;
                const std::string& cls = catalogs.skills.cell(2, found);
                // The roll modifier in column 3 is the characteristic of the skill's class less
                // its level: a Mental skill at level 2 gets 18 - 2 = 16.
                EXPECT_EQ(fresh.skills.row(r),
                          (Grid::Row{"-" + std::string(name), std::to_string(level), "0",
                                     std::to_string(characteristic(cls) - level), cls,
                                     catalogs.skills.cell(1, found), std::to_string(level), "0"}))
                    << c.header << " row " << r;
            }
        }
        EXPECT_EQ(fresh.skillPointsUsed, std::to_string(2 * std::stoi(c.cost))) << c.header;
        // The remainder goes on falling below zero: Primary Clan Warrior twice gives 16 - 40 =
        // -24.
        EXPECT_EQ(fresh.skillPointsRemaining, std::to_string(16 - 2 * std::stoi(c.cost))) << c.header;
    }
}

TEST_F(PackagesTest, ClanTakeWithNothingSelectedOnlyRecomputes)
{
    // A stale total, set by hand, shows that the take counts the table again even when it adds
    // nothing: 7 becomes 0.
    sheet.skillPointsUsed = "7";
    packages.takeClanPackage();
    EXPECT_TRUE(sheet.skills.isEmpty());
    // An empty table already counts two rows, the title row and one that the first append fills. A
    // row count of 2 can therefore mean no skill or one skill, and isEmpty() has to tell which.
    EXPECT_EQ(sheet.skills.rowCount(), 2);
    EXPECT_EQ(sheet.skillPointsUsed, "0");
    EXPECT_EQ(sheet.skillPointsRemaining, "16");
}

TEST_F(PackagesTest, ATakeNotifiesTheWindowsOnce)
{
    int notified = 0;
    sheet.addObserver([&] { ++notified; });
    packages.clanPackage = 2;
    packages.takeClanPackage();
    // The Pilot package adds seven rows and changes the totals, yet the observer is called once
    // for the whole take, not once for each row.
    EXPECT_EQ(notified, 1);
}

TEST_F(PackagesTest, AddSkillLooksTheNameUpIgnoringCaseAndKeepsItAsPassed)
{
    // The name reaches the table as it was passed, with "-" in front, while class and description
    // come from the catalog record it matched.
    EXPECT_TRUE(addPackageSkill(sheet, catalogs.skills, "small arms", 3));
    EXPECT_FALSE(addPackageSkill(sheet, catalogs.skills, "Basket Weaving", 2));
    EXPECT_FALSE(addPackageSkill(sheet, catalogs.skills, "", 2));
    EXPECT_FALSE(addPackageSkill(sheet, catalogs.skills, "Small Arms ", 2)); // compared whole
    // One skill was added and the three failed calls left no row behind.
    ASSERT_EQ(sheet.skills.rowCount(), 2);
    const int found = catalogs.skills.find(0, "Small Arms");
    // The modifier cell is compared with itself, so this line checks the other seven columns; the
    // modifier is only required to be filled, below.
    EXPECT_EQ(sheet.skills.row(1),
              (Grid::Row{"-small arms", "3", "0", sheet.skills.cell(3, 1), catalogs.skills.cell(2, found),
                         catalogs.skills.cell(1, found), "3", "0"}));
    EXPECT_FALSE(sheet.skills.cell(3, 1).empty());
}

TEST_F(PackagesTest, AnEmptyNameFindsNothingInACatalogThatCouldNotBeRead)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    // The scratch directory holds no catalog, so the read throws. It also drops the skills the
    // fixture had loaded, which is why no name is found from here on.
    EXPECT_THROW(packages.activate(), FileError);
    EXPECT_TRUE(packages.catalogNames().empty());
    EXPECT_FALSE(addPackageSkill(sheet, catalogs.skills, "", 1));
    // A package taken then brings only its header and its price.
    packages.clanPackage = 1;
    // The price is in the header, so 12 points are charged although none of the ten skills could
    // be added.
    packages.takeClanPackage();
    EXPECT_EQ(skillColumn(0), (Names{"+Secondary ClanWarrior Package"}));
    EXPECT_EQ(sheet.skillPointsUsed, "12");
}

TEST_F(PackagesTest, PanelFollowsTheRacePriorityEvenWhenTheCatalogIsMissing)
{
    {
        WorkingDirectory examples(FOLIO_EXAMPLES_DIR);
        // Race priorities 0 and 1 show the Inner Sphere side, 2 to 4 the Clan panel.
        const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}};
        for (auto [race, clan] : cases) {
            sheet.racePriority.set(race);
            packages.activate();
            EXPECT_EQ(packages.clanPanel, clan) << race;
        }
    }
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    sheet.racePriority.set(1);
    // The last case above left clanPanel true. Finding it false afterwards shows that the panel is
    // chosen even though the call ends in an exception.
    EXPECT_THROW(packages.initialize(), FileError);
    EXPECT_FALSE(packages.clanPanel);
}

TEST(MosCheck, Rules)
{
    struct Case {
        Mos mos;
        Names chosen;
        bool met;
    };
    // Recon and Technition need two different entries of their list, so "Stealth" twice counts
    // once. Skills that share a group count once as well: two Technition skills, or both
    // Communication skills, are one entry. In the last case Engineering and Technition make the
    // two, however often each appears. The other rules ask for fixed skills, with Cavalry
    // accepting either Piloting-Vtol or Drive beside its gunnery.
    const Case cases[] = {
        {Mos::AeroSpacePilot, {"Gunnery-AeroSpace", "Piloting-Aerospace"}, true},
        {Mos::AeroSpacePilot, {"Piloting-Aerospace"}, false},
        {Mos::IronStrider, {"piloting-ironstrider", "GUNNERY-IRONSTRIDER"}, true},
        {Mos::IronStrider, {"Gunnery-Ironstrider", "Piloting-Ironstrider2"}, false},
        {Mos::Cavalry, {"Gunnery-Conventional", "Drive"}, true},
        {Mos::Cavalry, {"Piloting-Vtol", "Gunnery-Conventional"}, true},
        {Mos::Cavalry, {"Piloting-Vtol", "Drive"}, false},
        {Mos::Cavalry, {"Gunnery-Conventional"}, false},
        {Mos::Infantry, {"Unarmed Combat", "Support Weapons"}, true},
        {Mos::Infantry, {"Unarmed Combat"}, false},
        {Mos::Recon, {"Stealth", "Stealth"}, false},
        {Mos::Recon, {"Stealth", "Tracking"}, true},
        {Mos::Recon, {"Demolitions", "Security Systems"}, true},
        {Mos::Recon, {"Perception"}, false},
        {Mos::Technition, {"Technition-Mechanical", "Technition-weapons"}, false},
        {Mos::Technition, {"Computer", "Communication-Advanced"}, true},
        {Mos::Technition, {"Communication-Standard", "Communication-Advanced"}, false},
        {Mos::Technition, {"Engineering", "Technition-AeroSpace"}, true},
        {Mos::Technition, {"Security Systems", "Computer"}, true},
        {Mos::Technition, {"Computer", "Computer"}, false},
        {Mos::AeroSpacePilot, {"Gunnery-Aerospace"}, false},
        {Mos::AeroSpacePilot, {"gunnery-aerospace", "PILOTING-AEROSPACE"}, true},
        {Mos::Infantry, {"Support Weapons"}, false},
        {Mos::Infantry, {"support weapons", "UNARMED COMBAT"}, true},
        {Mos::Cavalry, {"gunnery-conventional", "piloting-vtol"}, true},
        {Mos::Recon, {"perception", "TRACKING"}, true},
        {Mos::Recon, {"Stealth ", "Tracking"}, false}, // names are compared whole
        {Mos::Technition, {"technition-electronics", "communication-standard"}, true},
        {Mos::Technition, {"Technition-Ironstrider", "Security Systems"}, true},
        {Mos::Technition,
         {"Engineering", "Engineering", "Technition-Mechanical", "Technition-AeroSpace"},
         true},
    };
    for (const Case& c : cases) {
        Names chosen = c.chosen;
        // Fills the list up to the eight choosers of the window. "ComboBox1" is the text of a
        // chooser left alone and matches no skill, so it cannot help to meet a rule.
        chosen.resize(8, "ComboBox1");
        // The Mos value is the index into kMosRules, so the two orders must stay the same.
        const std::string message(kMosRules[static_cast<std::size_t>(c.mos)].message);
        EXPECT_EQ(mosMet(c.mos, chosen), c.met) << message << " / " << c.chosen.front();
        EXPECT_EQ(checkMos(c.mos, chosen), c.met ? "Errors: " : "Errors: " + message);
    }
    // Without a MOS no rule applies, and the result is the bare prefix, the same text as for a
    // rule that is met.
    EXPECT_EQ(checkMos(std::nullopt, Names(8, "ComboBox1")), "Errors: ");
}

TEST(MosCheck, MessagesKeepTheirExactText)
{
    // Spelling, capitals and the two blanks that end the first four messages are part of the
    // expected text. The last two messages end without blanks.
    EXPECT_EQ(kMosRules[0].message, "You need both Piloting Aerospace and Gunnery Areospace for your MOS.  ");
    EXPECT_EQ(kMosRules[1].message,
              "You need both Piloting Ironstrider and Gunnery Ironstrider for your MOS.  ");
    EXPECT_EQ(kMosRules[2].message,
              "you need to take Gunnery-Conventional and either Piloting-Vtol or Drive for your MOS.  ");
    EXPECT_EQ(kMosRules[3].message, "You need both Unarmed Combat and Support Weapons for your MOS.  ");
    EXPECT_EQ(kMosRules[4].message, "For this MOS you need to take 2 of the following:  DEmolitions, "
                                    "Preception, Security Systems, Stealth, or Tracking");
    EXPECT_EQ(kMosRules[5].message, "For this MOS you need to take 2 of the following:  Communications, "
                                    "Computers, Engineering, Security Systems, Technition");
}

TEST_F(PackagesTest, TrainingTypesSetLevelsCostAndTheUniversityChoosers)
{
    struct Case {
        int type;
        Names levels;
        const char* cost;
        bool university;
    };
    // The Academy types 0 and 1 give level 0 to choosers 7 and 8; the University types 2 and 3
    // give them level 1 and show them.
    const Case cases[] = {
        {0, {"2", "2", "2", "1", "1", "1", "0", "0"}, "9", false},
        {1, {"3", "3", "2", "2", "1", "1", "0", "0"}, "15", false},
        {2, {"2", "2", "2", "2", "1", "1", "1", "1"}, "12", true},
        {3, {"3", "3", "2", "2", "2", "1", "1", "1"}, "18", true},
    };
    // Before a type is chosen the cost text has the prefix "Cost:" and the levels are
    // placeholders. Choosing a type replaces the cost with the bare number.
    EXPECT_EQ(packages.cost, "Cost:9");
    EXPECT_EQ(Names(packages.levelTexts.begin(), packages.levelTexts.end()), Names(8, "Skill Level"));
    EXPECT_FALSE(packages.universityChoosers);
    for (const Case& c : cases) {
        packages.chooseTrainingType(c.type);
        EXPECT_EQ(Names(packages.levelTexts.begin(), packages.levelTexts.end()), c.levels);
        EXPECT_EQ(packages.cost, c.cost);
        EXPECT_EQ(packages.universityChoosers, c.university);
    }
}

TEST_F(PackagesTest, InnerSpherePackageWithAMetMos)
{
    packages.chooseTrainingType(2); // Basic University
    packages.mos = static_cast<int>(Mos::Cavalry);
    // Gunnery-Conventional with Drive meets the Cavalry rule. The untouched choosers and the name
    // the catalog lacks are passed over without an error.
    packages.choosers = {"Gunnery-Conventional", "tactics",   "ComboBox1", "Drive",
                         "Gunnery-Conventional", "ComboBox1", "Stealth",   "Nothing Like It"};
    EXPECT_EQ(packages.takeInnerSpherePackage(), std::nullopt);
    EXPECT_EQ(skillColumn(0),
              (Names{"+InnerSphere Package", "-Small Arms", "-Medtech", "-Gunnery-Conventional", "-tactics",
                     "-Drive", "-Gunnery-Conventional", "-Stealth"}));
    // After the two fixed skills at level 1, a level belongs to the chooser's position and not to
    // the count of skills added: the second Gunnery-Conventional stands in chooser 5 and gets 1,
    // although it is only the fourth skill taken.
    EXPECT_EQ(skillColumn(1), (Names{" ", "1", "1", "2", "2", "2", "1", "1"}));
    EXPECT_EQ(skillColumn(2), (Names{"12", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(sheet.skills.row(1), (Grid::Row{"+InnerSphere Package", " ", "12", "", " ", " ", " ", "0"}));
    EXPECT_EQ(sheet.skillPointsUsed, "12");
    EXPECT_EQ(sheet.skillPointsRemaining, "4");
}

TEST_F(PackagesTest, InnerSpherePackageForEveryTrainingType)
{
    // Eight different catalog skills in the eight choosers; Academy types take the first six.
    const Names chosen{"Tactics",  "Survival", "Drive",    "Stealth",
                       "Tracking", "Blade",    "Computer", "Engineering"};
    struct Case {
        int type;
        Names levels; // of the chosen skills that are taken
        const char* cost;
    };
    const Case cases[] = {
        {0, {"2", "2", "2", "1", "1", "1"}, "9"},
        {1, {"3", "3", "2", "2", "1", "1"}, "15"},
        {2, {"2", "2", "2", "2", "1", "1", "1", "1"}, "12"},
        {3, {"3", "3", "2", "2", "2", "1", "1", "1"}, "18"},
    };
    for (const Case& c : cases) {
        Sheet fresh;
        SkillPackages take(fresh, catalogs);
        take.chooseTrainingType(c.type);
        std::copy(chosen.begin(), chosen.end(), take.choosers.begin());
        EXPECT_EQ(take.takeInnerSpherePackage(), std::nullopt) << c.cost;

        Names names{"+InnerSphere Package", "-Small Arms", "-Medtech"};
        Names levels{" ", "1", "1"};
        // Runs over the levels, not the names: an Academy type lists six, so the skills in
        // choosers 7 and 8 are not expected in the table.
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            names.push_back("-" + chosen[i]);
        levels.insert(levels.end(), c.levels.begin(), c.levels.end());
        Names costs(names.size(), "0");
        costs[0] = c.cost;
        Names free = levels;
        free[0] = " ";
        EXPECT_EQ(dataColumn(fresh.skills, 0), names) << c.cost;
        EXPECT_EQ(dataColumn(fresh.skills, 1), levels) << c.cost;
        EXPECT_EQ(dataColumn(fresh.skills, 2), costs) << c.cost;
        EXPECT_EQ(dataColumn(fresh.skills, 6), free) << c.cost;
        EXPECT_EQ(fresh.skills.row(1),
                  (Grid::Row{"+InnerSphere Package", " ", c.cost, "", " ", " ", " ", "0"}));
        EXPECT_EQ(fresh.skillPointsUsed, c.cost);
        // The dearest type, at 18, overdraws the 16 points as well and leaves -2.
        EXPECT_EQ(fresh.skillPointsRemaining, std::to_string(16 - std::stoi(c.cost)));
    }
}

TEST_F(PackagesTest, InnerSphereMosFailureShowsTheMessageAndAddsNothing)
{
    packages.chooseTrainingType(0);
    packages.mos = static_cast<int>(Mos::Cavalry);
    // Piloting-Vtol alone lacks the gunnery the Cavalry rule asks for. The training type is set,
    // so the MOS is what stops the take.
    packages.choosers[0] = "Piloting-Vtol";
    sheet.skillPointsUsed = "3"; // recalculateTotals still runs
    EXPECT_EQ(packages.takeInnerSpherePackage(), "Errors: " + std::string(kMosRules[2].message));
    EXPECT_TRUE(sheet.skills.isEmpty());
    // The refused take derives the remainder from the total set above, 16 - 3 = 13, and does not
    // count the empty table again, unlike a Clan take with nothing selected.
    EXPECT_EQ(sheet.skillPointsRemaining, "13");
}

TEST_F(PackagesTest, InnerSphereWithoutATrainingTypeAddsNothing)
{
    // Without a training type the package would be free and its skills at level 0.
    packages.choosers[0] = "Drive";
    // This refusal is returned as the constant itself, while a failed MOS returns "Errors: "
    // followed by the message of its rule.
    EXPECT_EQ(packages.takeInnerSpherePackage(), std::string(kNoTrainingType));
    EXPECT_TRUE(sheet.skills.isEmpty());
    EXPECT_EQ(sheet.skillPointsUsed, "0");
}

TEST_F(PackagesTest, UniversityChoosersLeftUnderAnAcademyAreNeitherAddedNorCounted)
{
    packages.chooseTrainingType(3);
    packages.mos = static_cast<int>(Mos::IronStrider);
    packages.choosers[0] = "Gunnery-Ironstrider";
    // Index 6 is chooser 7. Its text stays when the training type changes, so the take itself has
    // to ignore it under an Academy type.
    packages.choosers[6] = "Piloting-Ironstrider";
    EXPECT_EQ(packages.checkMos(), "Errors: "); // under a University type chooser 7 counts
    packages.chooseTrainingType(1);             // Advanced Academy: choosers 7 and 8 are not taken
    EXPECT_EQ(packages.takeInnerSpherePackage(), "Errors: " + std::string(kMosRules[1].message));
    EXPECT_TRUE(sheet.skills.isEmpty());

    packages.mos = -1; // no MOS: no rule applies
    EXPECT_EQ(packages.takeInnerSpherePackage(), std::nullopt);
    EXPECT_EQ(skillColumn(0),
              (Names{"+InnerSphere Package", "-Small Arms", "-Medtech", "-Gunnery-Ironstrider"}));
    // Level 3 is what the Advanced Academy gives to chooser 1.
    EXPECT_EQ(skillColumn(1), (Names{" ", "1", "1", "3"}));
}

TEST_F(PackagesTest, NoPackageIsTakenInEvolutionMode)
{
    // The window can stay open while the Mode window switches the sheet to evolution mode.
    sheet.skills.append({"Tactics", "2", "3", "", "Mental", "Planning", "0", "0"});
    toEvolution(sheet, 20);
    packages.clanPackage = 0;
    // Both kinds of package are ready to be taken, so the mode is what refuses them.
    packages.chooseTrainingType(0);
    EXPECT_EQ(packages.takeClanPackage(), std::string(kPackagesOnlyAtCreation));
    EXPECT_EQ(packages.takeInnerSpherePackage(), std::string(kPackagesOnlyAtCreation));
    EXPECT_EQ(skillColumn(0), (Names{"Tactics"}));
    // The recomputation still runs.
    EXPECT_EQ(sheet.skillPointsUsed, "3");
    // The one skill in the table cost 3, which leaves 16 - 3 = 13.
    EXPECT_EQ(sheet.skillPointsRemaining, "13");

    // The selection outlives the refusals: back in creation mode the same Clan package is taken
    // without choosing it again, and its header lands in row 2, after Tactics.
    sheet.setMode(Mode::Creation);
    EXPECT_EQ(packages.takeClanPackage(), std::nullopt);
    EXPECT_EQ(sheet.skills.cell(0, 2), "+Primary ClanWarrior Package");
}

TEST_F(PackagesTest, TheSameSkillInTwoChoosersIsAddedTwice)
{
    packages.chooseTrainingType(0);
    packages.choosers[0] = "Survival";
    packages.choosers[5] = "SURVIVAL";
    packages.addInnerSpherePackage();
    EXPECT_EQ(skillColumn(0),
              (Names{"+InnerSphere Package", "-Small Arms", "-Medtech", "-Survival", "-SURVIVAL"}));
    // The two rows are not merged, even though the names differ only in case. Each has the level
    // of its own chooser: 2 for the first, 1 for the sixth.
    EXPECT_EQ(skillColumn(1), (Names{" ", "1", "1", "2", "1"}));
}

TEST_F(PackagesTest, PackagesFollowWhatTheTableHolds)
{
    sheet.skills.append({"Tactics", "2", "3", "", "Mental", "Planning", "0", "0"});
    packages.clanPackage = 2;
    packages.takeClanPackage();
    EXPECT_EQ(sheet.skills.cell(0, 1), "Tactics");
    EXPECT_EQ(sheet.skills.cell(0, 2), "+Clan Pilot Package");
    // The total covers the whole table, not just the package: 3 for Tactics and 16 for the Pilot
    // header.
    EXPECT_EQ(sheet.skillPointsUsed, "19");
}

} // namespace
