// The sample catalogs shipped in examples/ parse and hold what the program relies on.
#include "core/base/Text.h"
#include "core/catalog/Availability.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/persistence/CharacterFile.h"
#include "core/sheet/Sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace folio;
namespace fs = std::filesystem;

namespace {

// Loads the sample catalogs anew for each test and checks their line ends, names, costs and codes,
// then how they fit together: weapons refer to skills, and the sample character refers to
// advantages, gear, weapons and skills. The tables come from the same loading functions the
// program's code offers, so a file that cannot be parsed already fails in SetUp. Tests only read
// the tables, mostly by column number, and some loops start at row 1 to pass over a title row.
const fs::path kExamples = FOLIO_EXAMPLES_DIR;

class SampleCatalogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path previous = fs::current_path();
        // The loading calls take a table and a kind but no folder, so the files are found through
        // the working directory.
        fs::current_path(kExamples);
        try {
            for (CatalogKind kind : {CatalogKind::Advantages, CatalogKind::Gear, CatalogKind::Skills})
                loadCatalog(catalogTable(c, kind), kind);
            // Weapons are built step by step: the table is emptied, its titles go into row 0 and
            // the file's records follow. That is why the weapon loops below start at row 1.
            clearTable(c.weapons);
            writeWeaponTitles(c.weapons);
            appendCatalogFile(c.weapons, CatalogKind::Weapons);
        } catch (...) {
            // The working directory belongs to the whole process; left changed after a failed
            // load, it would affect the tests that run later.
            fs::current_path(previous);
            throw;
        }
        fs::current_path(previous);
    }

    // Leaves out title rows: 31 rows with the first data row at 1 make 30 records.
    static int records(const Grid& g) { return g.rowCount() - g.firstDataRow(); }

    Catalogs c;
};

TEST_F(SampleCatalogs, FilesUseCarriageReturnLineFeed)
{
    // The mixed letter case is that of the shipped files and matters on file systems that
    // distinguish it.
    for (const char* name : {"Advan.dat", "gear.Dat", "Weapon.Dat", "Skills.Dat"}) {
        SCOPED_TRACE(name);
        std::ifstream in(kExamples / name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Without two bytes the position size() - 2 below would wrap around to a huge number.
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r') {
                // For a carriage return in last place, bytes[size()] is the string's terminating
                // zero, so the comparison fails without reading outside.
                ASSERT_EQ(bytes[i + 1], '\n') << "at " << i;
            }
            // The reverse check: together with the one above, it rules out a lone carriage return
            // as well as a lone line feed.
            if (bytes[i] == '\n') {
                ASSERT_EQ(bytes[i - 1], '\r') << "at " << i;
            }
            ASSERT_NE(bytes[i], '\x1a');
        }
    }
}

TEST_F(SampleCatalogs, Advantages)
{
    EXPECT_GE(records(c.advantages), 30);
    for (const char* name : {"ExtraEdge", "Exceptional Build", "Exceptional Reflexes",
                             "Exceptional InTuition", "Exceptional Learn", "Exceptional Charisma"}) {
        const int row = c.advantages.find(0, name);
        ASSERT_GE(row, 0) << name;
        // A lookup may succeed for another letter case, so the cell itself is compared to pin the
        // exact spelling.
        EXPECT_EQ(c.advantages.cell(0, row), name);
    }
    for (int r = 0; r < c.advantages.rowCount(); ++r) {
        EXPECT_TRUE(parseInt(c.advantages.cell(2, r))) << c.advantages.cell(0, r);
        EXPECT_FALSE(c.advantages.cell(1, r).empty()) << c.advantages.cell(0, r);
    }
}

TEST_F(SampleCatalogs, SkillsNamedByPackagesAndOccupationsWithTheirClasses)
{
    EXPECT_GE(records(c.skills), 50);
    // Every skill a training package or an occupational specialty names, spelled exactly so.
    // The packages spell "Gunnery-AeroSpace"; the specialty check compares without letter case.
    const char* required[] = {"Gunnery-Ironstrider",
                              "Interrogation",
                              "Leadership",
                              "Medtech",
                              "Piloting-Ironstrider",
                              "Small Arms",
                              "Survival",
                              "Tactics",
                              "Technition-Ironstrider",
                              "Unarmed Combat",
                              "Gunnery-AeroSpace",
                              "Piloting-Aerospace",
                              "Technition-AeroSpace",
                              "Blade",
                              "Gunnery-Battle Suit",
                              "Piloting-Battle Suit",
                              "Technition-Battle Suit",
                              "Gunnery-Conventional",
                              "Drive",
                              "Piloting-Vtol",
                              "Support Weapons",
                              "Demolitions",
                              "Perception",
                              "Security Systems",
                              "Stealth",
                              "Tracking",
                              "Computer",
                              "Engineering",
                              "Technition-Electronics",
                              "Technition-Mechanical",
                              "Technition-weapons",
                              "Communication-Standard",
                              "Communication-Advanced"};
    for (const char* name : required) {
        const int row = c.skills.find(0, name);
        ASSERT_GE(row, 0) << name;
        EXPECT_EQ(c.skills.cell(0, row), name);
    }
    // The catalog spells it "Gunnery-AeroSpace", as the list above requires, so this lookup
    // succeeds only if letter case is ignored.
    EXPECT_GE(c.skills.find(0, "Gunnery-Aerospace"), 0);

    std::set<std::string> classes;
    std::set<std::string> names;
    for (int r = 0; r < c.skills.rowCount(); ++r) {
        const std::string& cls = c.skills.cell(2, r);
        EXPECT_TRUE(cls == "Mental" || cls == "Social" || cls == "Physical" || cls == "Athletic")
            << c.skills.cell(0, r) << ": " << cls;
        classes.insert(cls);
        // insert().second is false when the key is already present, so two names that fold to the
        // same key count as a duplicate.
        EXPECT_TRUE(names.insert(foldedKey(c.skills.cell(0, r))).second) << "twice: " << c.skills.cell(0, r);
    }
    // Each class is one of the four accepted above, so a count of four means that each of them is
    // in use.
    EXPECT_EQ(classes.size(), 4u);
}

TEST_F(SampleCatalogs, GearAndWeaponsCoverEveryAvailabilityCode)
{
    EXPECT_GE(records(c.gear), 40);
    EXPECT_GE(records(c.weapons), 30);
    std::set<int> gearCodes, weaponCodes;
    for (int r = 0; r < c.gear.rowCount(); ++r) {
        // A negative index stands for an unknown code. It also goes into the set, so the count at
        // the end proves full coverage only together with the check that follows.
        const int code = AvailabilityCheck::indexOf(c.gear.cell(2, r));
        EXPECT_GE(code, 0) << c.gear.cell(0, r);
        gearCodes.insert(code);
        EXPECT_TRUE(parseInt(c.gear.cell(1, r))) << c.gear.cell(0, r);
    }
    for (int r = 1; r < c.weapons.rowCount(); ++r) {
        const int code = AvailabilityCheck::indexOf(c.weapons.cell(7, r));
        EXPECT_GE(code, 0) << c.weapons.cell(0, r);
        weaponCodes.insert(code);
        EXPECT_TRUE(parseInt(c.weapons.cell(8, r))) << c.weapons.cell(0, r);
        EXPECT_FALSE(c.weapons.cell(9, r).empty()) << c.weapons.cell(0, r);
    }
    // Duplicates collapse in a set; with valid indexes only, equal sizes mean that each code
    // occurs at least once.
    EXPECT_EQ(gearCodes.size(), kAvailabilityCodes.size());
    EXPECT_EQ(weaponCodes.size(), kAvailabilityCodes.size());
}

TEST_F(SampleCatalogs, WeaponSkillsAreCatalogSkills)
{
    // Column 1 holds the skill a weapon is used with; a name missing from the skill catalog would
    // leave the weapon without a matching skill.
    for (int r = 1; r < c.weapons.rowCount(); ++r)
        EXPECT_GE(c.skills.find(0, c.weapons.cell(1, r)), 0) << c.weapons.cell(0, r);
}

} // namespace

// The sample character was made with the sample catalogs: it loads, every purchase is still in
// them at the price it was bought at, and saving it again gives the same bytes.
TEST_F(SampleCatalogs, SampleCharacterAgreesWithTheCatalogs)
{
    std::ifstream in(kExamples / "Sample.KSF", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());

    Sheet s;
    loadCharacterFromBytes(s, bytes);
    // Runs each priority's change handler after loading, so the byte comparison also shows that
    // the handlers leave the saved values as they were.
    for (IntField* f : s.priorities())
        f->onChange();
    EXPECT_EQ(saveCharacterToBytes(s), bytes);

    // These have to be copies: the recalculation writes the totals in the sheet, and references
    // would compare the new values with themselves.
    const std::string gearMoney = s.gearMoney, weaponMoney = s.weaponMoney;
    recalculateMoneyTotals(s, c.gear, c.weapons);
    EXPECT_EQ(s.gearMoney, gearMoney);
    EXPECT_EQ(s.weaponMoney, weaponMoney);
    for (const auto& name : s.advantages)
        EXPECT_GE(c.advantages.find(0, name), 0) << name;
    // Row 0 of the sheet's skill table is passed over, as it is for the weapons.
    for (int r = 1; r < s.skills.rowCount(); ++r)
        EXPECT_GE(c.skills.find(0, s.skills.cell(0, r)), 0) << s.skills.cell(0, r);
    // An empty warning and no red flag mean that the sample stays within its limits.
    EXPECT_EQ(s.limitWarning, "");
    EXPECT_FALSE(s.advantageRemainingRed || s.skillRemainingRed || s.cashRemainingRed);
    EXPECT_EQ(s.priorityRed, (std::array<bool, 5>{}));
}
