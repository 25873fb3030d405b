// The character file: what writeCharacterFile writes, byte for byte, and how readCharacterFile reads it
// back, including files that are cut short, malformed or not character files at all.
#include "core/base/Errors.h"
#include "core/persistence/CharacterFile.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace folio;
using namespace folio::test;

namespace {

// Returns the raw bytes of a golden file, with its CR and LF bytes as stored. A file that cannot
// be opened is reported as a failure and gives an empty string, so the calling test goes on and
// its own comparison fails as well.
std::string readData(const std::string& name)
{
    std::ifstream in(std::string(FOLIO_TEST_DATA_DIR) + "/characters/" + name, std::ios::binary);
    // EXPECT rather than ASSERT: an ASSERT returns from the function without a value, which does
    // not compile in one that returns a string.
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The head of a file with the given priorities and attributes, through line 32 ("ADVANTAGES").
std::vector<std::string> head(std::vector<std::string> priorities = {"4", "3", "2", "1", "0"},
                              std::vector<std::string> attributes = {"0", "0", "0", "0", "0"})
{
    // Tests overwrite single lines by index, so the layout matters: index i is line i + 1 of the
    // file. 1 marker, 5 priorities, 1 marker, 5 attributes and the 20 fixed lines below make 32.
    // Pass exactly five priorities and five attributes, or the lines after them shift. With the
    // default arguments this is also what a fresh sheet writes as its head.
    std::vector<std::string> h{"BASIC"};
    h.insert(h.end(), priorities.begin(), priorities.end());
    h.push_back("ATTRIBUTES");
    h.insert(h.end(), attributes.begin(), attributes.end());
    for (const char* l : {"CHARACTERISTICS",
                          "15",
                          "17",
                          "18",
                          "19",
                          "CREATIONDATA",
                          "0",
                          "0",
                          "0",
                          "16",
                          "0",
                          "1",
                          "0",
                          "1",
                          "Character Name",
                          "PlayerName",
                          "0",
                          "0",
                          "0",
                          "ADVANTAGES"})
        h.push_back(l);
    return h;
}

// Joins line lists so that a file can be spelled in reading order, as in head() + advantages +
// kEmptySections. The left side is taken by value, so the original list stays unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The two empty strings are one gear record, quantity and name: an empty gear table still writes
// its one empty row. Empty weapon and skill tables write no record between their markers.
const std::vector<std::string> kEmptySections{"GEAR", "", "", "WEAPONS", "SKILLS", "END"};

// The character of full.KSF, built through the sheet's own rules.
void buildFullCharacter(Sheet& s)
{
    // The batch lives until the function returns, so the field changes and both recalculations
    // below happen inside it.
    Sheet::Batch batch(s);
    // Race and skills swap their starting priorities 4 and 2. The five values end up as 2, 3, 4,
    // 1, 0, still all different, which keeps the sheet in the Standard system that
    // expectFullCharacter checks.
    s.racePriority.set(2);
    s.skillPriority.set(4);
    // The advantages have to be in place and applied before the attributes are set: a 7 is held
    // only with the matching Exceptional advantage, and build would otherwise end at 6.
    s.advantages = {"Exceptional Build", "ExtraEdge", "Keen Eyes"};
    s.applyExceptionalAdvantages();
    s.build.set(7);
    s.reflexes.set(5);
    s.intuition.set(3);
    s.learn.set(4);
    s.charisma.set(2);
    s.setStartingCash("5000");
    // Money spent is set by hand, not added up from the table rows. 5000 - 1240 - 2750 leaves the
    // 1010 that expectFullCharacter looks for in cashRemaining.
    s.gearMoney = "1240";
    s.weaponMoney = "2750";
    s.advantagePointsUsed = "3";
    s.edge = "2";
    // A byte above 0x7F shows that text goes into the file and back without conversion. The hex
    // escape ends at the "r" only because that is no hex digit; a letter from a to f in its place
    // would be swallowed into the escape.
    s.characterName = "Ma\xEFra Kestrel";
    s.playerName = "Jonas Ebb";
    // Gear cells are quantity, then name. The first append fills the empty data row a fresh table
    // starts with, so three appends give three data rows, not four.
    s.gear.append({"1", "Cooling Vest"});
    s.gear.append({"12", "Ration Pack"});
    s.gear.append({"2", "Field Kit"});
    // Weapon rows have ten cells. The empty ones in these rows are deliberate: they have to be
    // written as empty lines, or the cells after them would move up on reading.
    s.weapons.append({"Arc Pistol", "Small Arms", "2D6", "3", "10", "20", "12", "2/B", "300", ""});
    s.weapons.append({"Vibro Knife", "Melee", "1D6+2", "", "", "", "", "1/A", "150", "A humming blade"});
    s.weapons.append({"Shoulder Launcher", "Heavy Weapons", "4D6", "30", "90", "180", "4", "3/C", "2300",
                      "Two-shot tube"});
    // The fourth cell is left empty in all five skill rows because recalculateRollModifiers fills
    // it. The third cells hold the points spent: 6 + 8 + 0 + 0 + 8 = 22, the skill points used
    // that expectFullCharacter checks.
    s.skills.append({"Gunnery", "3", "6", "", "Physical", "Aiming mounted guns", "0", "0"});
    s.skills.append({"+Striker Pilot", " ", "8", "", " ", " ", " ", "0"});
    s.skills.append({"-Piloting", "2", "0", "", "Athletic", "Walking a strider", "2", "0"});
    s.skills.append({"-Sensors", "1", "0", "", "Mental", "Reading the scopes", "1", "0"});
    s.skills.append({"Bargaining", "2", "8", "", "Social", "Haggling", "0", "3"});
    // Needs the skill rows and the final attributes. The fourth cell becomes the characteristic
    // named in the fifth cell minus the second cell: Gunnery is Physical 8 - 3 = 5, Piloting is
    // Athletic 5 - 2 = 3, Sensors is Mental 10 - 1 = 9, Bargaining is Social 12 - 2 = 10. The
    // Striker Pilot row names no characteristic and keeps its empty cell.
    s.recalculateRollModifiers();
    s.recalculateTotals();
}

// Returns a copy of the rows below the header, so tests can compare a table's contents without
// repeating the column titles.
std::vector<Grid::Row> dataRows(const Grid& g)
{
    return {g.rows().begin() + g.firstDataRow(), g.rows().end()};
}

// Every stored field of full.KSF, and the remainders recomputed from it.
void expectFullCharacter(Sheet& s)
{
    // Priorities first, then attributes, in the order the file stores them: the first five
    // expected values are priorities and the last five run from build to charisma.
    std::vector<int> values;
    for (IntField* f : s.priorities())
        values.push_back(f->value());
    for (IntField* f : s.attributes())
        values.push_back(f->value());
    EXPECT_EQ(values, (std::vector<int>{2, 3, 4, 1, 0, 7, 5, 3, 4, 2}));
    EXPECT_EQ((std::vector<std::string>{s.athletic, s.physical, s.mental, s.social}),
              (std::vector<std::string>{"5", "8", "10", "12"}));
    EXPECT_EQ(
        (std::vector<std::string>{s.startingCash, s.gearMoney, s.weaponMoney, s.skillPointsTotal,
                                  s.skillPointsUsed, s.advantagePointsTotal, s.advantagePointsUsed, s.edge}),
        (std::vector<std::string>{"5000", "1240", "2750", "24", "22", "1", "3", "2"}));
    EXPECT_EQ(s.characterName, "Ma\xEFra Kestrel");
    EXPECT_EQ(s.playerName, "Jonas Ebb");
    // 1 point granted minus 3 used. A negative remainder is allowed and is flagged red rather than
    // cut to 0.
    EXPECT_EQ(s.advantagePointsRemaining, "-2");
    EXPECT_TRUE(s.advantageRemainingRed);
    EXPECT_EQ(s.cashRemaining, "1010");
    // 24 skill points granted minus 22 used.
    EXPECT_EQ(s.skillPointsRemaining, "2");
    EXPECT_EQ(s.prioritySystem, PrioritySystem::Standard);
    EXPECT_EQ(s.advantages, (std::vector<std::string>{"Exceptional Build", "ExtraEdge", "Keen Eyes"}));
    EXPECT_EQ(dataRows(s.gear),
              (std::vector<Grid::Row>{{"1", "Cooling Vest"}, {"12", "Ration Pack"}, {"2", "Field Kit"}}));
    EXPECT_EQ(dataRows(s.weapons),
              (std::vector<Grid::Row>{
                  {"Arc Pistol", "Small Arms", "2D6", "3", "10", "20", "12", "2/B", "300", ""},
                  {"Vibro Knife", "Melee", "1D6+2", "", "", "", "", "1/A", "150", "A humming blade"},
                  {"Shoulder Launcher", "Heavy Weapons", "4D6", "30", "90", "180", "4", "3/C", "2300",
                   "Two-shot tube"}}));
    // The fourth cells are the computed roll modifiers. The cells of Striker Pilot that hold a
    // single blank must come back as that blank: reading neither trims them nor turns them into
    // empty cells.
    EXPECT_EQ(dataRows(s.skills),
              (std::vector<Grid::Row>{{"Gunnery", "3", "6", "5", "Physical", "Aiming mounted guns", "0", "0"},
                                      {"+Striker Pilot", " ", "8", "", " ", " ", " ", "0"},
                                      {"-Piloting", "2", "0", "3", "Athletic", "Walking a strider", "2", "0"},
                                      {"-Sensors", "1", "0", "9", "Mental", "Reading the scopes", "1", "0"},
                                      {"Bargaining", "2", "8", "10", "Social", "Haggling", "0", "3"}}));
}

void expectTablesEmpty(const Sheet& s)
{
    EXPECT_TRUE(s.advantages.empty());
    for (const Grid* g : {&s.gear, &s.weapons, &s.skills}) {
        // Header plus one empty data row: a table without entries still keeps that row, so an
        // empty table has 2 rows, not 1.
        EXPECT_EQ(g->rowCount(), 2);
        EXPECT_TRUE(g->isEmpty());
    }
}

// Every single value of the sheet but the advancement points and the mode, each with its control,
// and the advantage list and the tables' data rows.
std::vector<std::string> everythingButTheAdvancement(const Sheet& s)
{
    // Flattens the sheet into strings so that two sheets can be compared with one EXPECT_EQ, and a
    // mismatch prints the control name next to the value.
    std::vector<std::string> out;
    Sheet::forEachField(s, [&](const auto& field, const char* control) {
        using Field = std::decay_t<decltype(field)>;
        const std::string name(control);
        // Skipped by control name because these fields differ on purpose between the sheets being
        // compared, which are loaded with and without the lines after "END".
        if (name == "SpinEdit11" || name == "Edit21" || name == "Edit22" || name == "GroupBox4")
            return;
        // The branches are chosen at compile time because the lambda is instantiated once per
        // field type, and value() or the cast to int would not compile for the others. An IntField
        // is listed with its bounds, so a load that leaves a different range behind is noticed
        // even when the value agrees.
        if constexpr (std::is_same_v<Field, IntField>)
            out.push_back(name + " " + std::to_string(field.value()) + " in " +
                          std::to_string(field.lower()) + ".." + std::to_string(field.upper()));
        else if constexpr (std::is_same_v<Field, std::string>)
            out.push_back(name + " " + field);
        else
            out.push_back(name + " " + std::to_string(static_cast<int>(field)));
    });
    out.insert(out.end(), s.advantages.begin(), s.advantages.end());
    for (const Grid* g : {&s.gear, &s.weapons, &s.skills})
        for (const auto& row : dataRows(*g))
            out.insert(out.end(), row.begin(), row.end());
    return out;
}

// The advancement points and the mode as a save stores them after "END".
std::string advancementLines(const char* total, const char* used, const char* mode)
{
    // Takes text rather than numbers so that tests can also pass ill-formed values such as "35
    // points" or an empty total.
    return crlf({"ADVANCEMENT", total, used, mode});
}

} // namespace

// ---------------------------------------------------------------- golden files

TEST(CharacterFileGolden, FreshSheetIsSavedAsTheEmptyFile)
{
    Sheet s;
    EXPECT_EQ(saveCharacterToBytes(s), readData("empty.KSF"));
}

TEST(CharacterFileGolden, FullCharacterIsSavedByteForByte)
{
    Sheet s;
    buildFullCharacter(s);
    EXPECT_EQ(saveCharacterToBytes(s), readData("full.KSF"));
}

TEST(CharacterFileGolden, EmptyFileLoadsIntoEmptyListsAndTables)
{
    Sheet s;
    loadCharacterFromBytes(s, readData("empty.KSF"));
    // The empty gear record of the file lands in the table's existing empty row. If it were added
    // below, the gear would have 3 rows here and the save would write one record too many.
    expectTablesEmpty(s);
    EXPECT_EQ(saveCharacterToBytes(s), readData("empty.KSF"));
}

TEST(CharacterFileGolden, FullFileLoadsEveryField)
{
    // The two files hold the same character and differ in their line ends. Both must give the same
    // sheet, and both are saved with CR LF.
    for (const char* name : {"full.KSF", "full-lf.KSF"}) {
        SCOPED_TRACE(name);
        Sheet s;
        loadCharacterFromBytes(s, readData(name));
        expectFullCharacter(s);
        // save -> load -> save gives the same bytes, whatever line ends the file came with
        const std::string saved = saveCharacterToBytes(s);
        EXPECT_EQ(saved, readData("full.KSF"));
        Sheet again;
        loadCharacterFromBytes(again, saved);
        EXPECT_EQ(saveCharacterToBytes(again), saved);
    }
}

TEST(CharacterFileGolden, LoadingTwiceDoublesListsAndTablesButNotFields)
{
    Sheet s;
    const std::string file = readData("full.KSF");
    loadCharacterFromBytes(s, file);
    loadCharacterFromBytes(s, file);
    // Lists and tables are added to, never cleared, by a load: 3 advantages and 3 more make 6, and
    // index 3 is the first one of the second load.
    EXPECT_EQ(s.advantages.size(), 6u);
    EXPECT_EQ(s.advantages[3], "Exceptional Build");
    // One header row plus twice the 3 records. The second load begins a new row because the first
    // name in the table is already filled.
    EXPECT_EQ(s.gear.rowCount(), 1 + 6);
    EXPECT_EQ(s.weapons.rowCount(), 1 + 6);
    EXPECT_EQ(s.skills.rowCount(), 1 + 10);
    // Cells are addressed as column, row. Row 0 is the header and rows 1 to 5 come from the first
    // load, so row 6 is the first skill of the second.
    EXPECT_EQ(s.skills.cell(0, 6), "Gunnery");
    // Single values are replaced, so the remainders computed from them do not move either: still
    // 1010, not a sum over two loads.
    EXPECT_EQ(s.build.value(), 7);
    EXPECT_EQ(s.cashRemaining, "1010");
    EXPECT_EQ(s.edge, "2");
}

TEST(CharacterFileGolden, LoadIsOneChangeForObservers)
{
    // The second file has the advancement lines after "END"; reading them must fall into the same
    // single notification as the rest.
    for (const char* name : {"full.KSF", "full-advancement.KSF"}) {
        SCOPED_TRACE(name);
        Sheet s;
        int notified = 0;
        s.addObserver([&] { ++notified; });
        loadCharacterFromBytes(s, readData(name));
        // Exactly one: none would leave a view outdated, and more would show observers a
        // half-loaded sheet.
        EXPECT_EQ(notified, 1);
    }
}

TEST(CharacterFileGolden, FullCharacterInEvolutionIsSavedByteForByte)
{
    Sheet s;
    buildFullCharacter(s);
    s.advancementTotal.set(35);
    s.setAdvancementUsed("12");
    s.setMode(Mode::Evolution);
    const std::string file = readData("full-advancement.KSF");
    EXPECT_EQ(saveCharacterToBytes(s), file);
    // the additions stand after the "END" line of the same character's file without them
    EXPECT_EQ(file, readData("full.KSF") + advancementLines("35", "12", "Evolution"));
    EXPECT_TRUE(looksLikeCharacterFile(file));

    Sheet back;
    loadCharacterFromBytes(back, file);
    expectFullCharacter(back);
    EXPECT_EQ(back.advancementTotal.value(), 35);
    EXPECT_EQ(back.advancementUsed, "12");
    // Not taken from the file, which stores only total, used and mode: 35 - 12 = 23.
    EXPECT_EQ(back.advancementLeft, "23");
    EXPECT_EQ(back.mode, Mode::Evolution);
}

TEST(CharacterFileGolden, EveryGoldenFileIsSavedAgainByteForByte)
{
    std::string advancementLf = readData("full-advancement.KSF");
    // Removing every CR turns the file into one whose lines end at LF. A single CR left over would
    // make the reader treat the LFs as part of the text.
    std::erase(advancementLf, '\r');
    // savedAs names the golden file the save must match. It differs from the input for the LF
    // files, since a save writes CR LF whatever was read.
    const struct {
        const char* what;
        std::string bytes;
        const char* savedAs;
    } cases[] = {
        {"empty.KSF", readData("empty.KSF"), "empty.KSF"},
        {"full.KSF", readData("full.KSF"), "full.KSF"},
        {"full-lf.KSF", readData("full-lf.KSF"), "full.KSF"},
        {"full-advancement.KSF", readData("full-advancement.KSF"), "full-advancement.KSF"},
        {"full-advancement.KSF with bare LF line ends", advancementLf, "full-advancement.KSF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        loadCharacterFromBytes(s, c.bytes);
        EXPECT_EQ(saveCharacterToBytes(s), readData(c.savedAs));
    }
}

// ---------------------------------------------------------------- writing rules

TEST(CharacterFileWriting, WeaponAndSkillRowsOnlyWhenTheFirstNameIsFilled)
{
    Sheet s;
    // Three rows are the header and two data rows. The name goes into row 2 and row 1 stays empty,
    // and an empty first name makes the save leave out the whole table, so "Arc Pistol" and
    // "Gunnery" are missing from the expected bytes.
    s.weapons.setRowCount(3);
    s.weapons.setCell(0, 2, "Arc Pistol");
    s.skills.setRowCount(3);
    s.skills.setCell(0, 2, "Gunnery");
    s.gear.setRowCount(3);
    // Gear has no such rule: row 1 is written as two empty lines, row 2 as an empty quantity
    // followed by "Field Kit".
    s.gear.setCell(1, 2, "Field Kit");
    EXPECT_EQ(saveCharacterToBytes(s), crlf(head() + std::vector<std::string>{"GEAR", "", "", "", "Field Kit",
                                                                              "WEAPONS", "SKILLS", "END"}));
}

TEST(CharacterFileWriting, EmptyRowsFurtherDownAreWrittenAsEmptyLines)
{
    Sheet s;
    s.weapons.append({"Arc Pistol"});
    // append filled row 1, so this adds an empty row 2 below a filled one.
    s.weapons.setRowCount(3);
    const std::string bytes = saveCharacterToBytes(s);
    // 19 empty lines stand between "Arc Pistol" and "SKILLS": the 9 remaining cells of the first
    // weapon and all 10 of the empty row. Ten lines per record, filled or not, are what lets the
    // reader find the next record.
    const std::vector<std::string> weaponLines{"WEAPONS", "Arc Pistol", "", "", "", "",      "", "",
                                               "",        "",           "", "", "", "",      "", "",
                                               "",        "",           "", "", "", "SKILLS"};
    EXPECT_NE(bytes.find(crlf(weaponLines)), std::string::npos);
}

TEST(CharacterFileWriting, ACarriageReturnInsideAValueBecomesABlankALineFeedStays)
{
    Sheet s;
    // A CR ends a line for the reader, so one written inside a value would push all later lines
    // down by one. It is replaced one for one: "\r\n" becomes a blank and the LF, the lone "\r"
    // becomes a blank.
    s.characterName = "Two\r\nLines\rand\nmore";
    s.advantages = {"Keen\nEyes"};
    Sheet back;
    loadCharacterFromBytes(back, saveCharacterToBytes(s));
    EXPECT_EQ(back.characterName, "Two \nLines and\nmore");
    // The line right after the name. It would hold a piece of the name if a CR or LF in the value
    // had split the line.
    EXPECT_EQ(back.playerName, "PlayerName");
    EXPECT_EQ(back.advantages, (std::vector<std::string>{"Keen\nEyes"}));
}

// ---------------------------------------------------------------- reading rules

TEST(CharacterFileReading, NumbersAreClampedThroughTheFields)
{
    // One file's numbers and what the fields hold after loading; expected lists the five
    // priorities first, then the five attributes.
    struct Case {
        const char* what;
        std::vector<std::string> priorities, attributes, advantages;
        std::vector<int> expected;
    };
    // Priorities are held to 0..4 and attributes to 0..6, or 0..7 with the matching advantage.
    // "+2" reads as 2, and "007" as 7, which is then cut to 6. In the last case the advantage
    // names match in any letter case, and the "9" for charisma is cut to 7. Advantages stand below
    // the attributes in the file, so a 7 must not be lost before they have been read.
    const Case cases[] = {
        {"priority 9 reads as 4, attribute -3 as 0",
         {"9", "3", "2", "1", "0"},
         {"-3", "1", "1", "1", "1"},
         {},
         {4, 3, 2, 1, 0, 0, 1, 1, 1, 1}},
        {"a word reads as 0",
         {"4", "3", "2", "1", "four"},
         {"1", "x", "", "+2", "007"},
         {},
         {4, 3, 2, 1, 0, 1, 0, 0, 2, 6}},
        {"beyond 32 bits reads as 0",
         {"4", "99999999999", "2", "1", "0"},
         {"1", "1", "1", "1", "1"},
         {},
         {4, 0, 2, 1, 0, 1, 1, 1, 1, 1}},
        {"7 without its advantage reads as 6",
         {"4", "3", "2", "1", "0"},
         {"7", "7", "7", "7", "7"},
         {},
         {4, 3, 2, 1, 0, 6, 6, 6, 6, 6}},
        {"7 with its advantage in the file stays 7",
         {"4", "3", "2", "1", "0"},
         {"7", "7", "7", "7", "9"},
         {"exceptional build", "Exceptional InTuition", "Exceptional Charisma"},
         {4, 3, 2, 1, 0, 7, 6, 7, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        loadCharacterFromBytes(s, crlf(head(c.priorities, c.attributes) + c.advantages + kEmptySections));
        std::vector<int> values;
        for (IntField* f : s.priorities())
            values.push_back(f->value());
        for (IntField* f : s.attributes())
            values.push_back(f->value());
        EXPECT_EQ(values, c.expected);
    }
}

TEST(CharacterFileReading, ChangeRulesRunWhileReading)
{
    Sheet s;
    // Race priority 2 gives "Clan Warrior" and attribute priority 0 a pool of 18. Five attributes
    // at 6 add up to 30, which is over that pool and brings up the warning.
    loadCharacterFromBytes(s,
                           crlf(head({"2", "0", "4", "3", "1"}, {"6", "6", "6", "6", "6"}) + kEmptySections));
    EXPECT_EQ(s.race, "Clan Warrior");
    EXPECT_EQ(s.attributePool, "18");
    EXPECT_EQ(s.ironstriderClass, "Light");
    EXPECT_EQ(s.limitWarning, "OVER THE LIMIT");
    // the file's characteristics stand until the Load dialog recomputes them
    EXPECT_EQ(s.athletic, "15");
}

TEST(CharacterFileReading, EqualPrioritiesSwitchToTheTenPointSystem)
{
    // startTenPoint says whether the sheet is already in the ten-point system before the load.
    struct Case {
        std::vector<std::string> priorities;
        bool startTenPoint;
        PrioritySystem expected;
    };
    // Any repeated priority, as 4 in {4, 4, 2, 1, 0}, switches the sheet over. The switch goes one
    // way: five different priorities leave a Standard sheet Standard, but do not bring a ten-point
    // sheet back, as the last case shows.
    const Case cases[] = {
        {{"2", "2", "2", "2", "2"}, false, PrioritySystem::TenPoint},
        {{"4", "4", "2", "1", "0"}, false, PrioritySystem::TenPoint},
        {{"4", "3", "2", "1", "0"}, false, PrioritySystem::Standard},
        {{"0", "1", "2", "3", "4"}, false, PrioritySystem::Standard},
        {{"2", "2", "2", "2", "2"}, true, PrioritySystem::TenPoint},
        {{"4", "3", "2", "1", "0"}, true, PrioritySystem::TenPoint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.priorities) +
                     (c.startTenPoint ? " from 10 Point" : " from Standard"));
        Sheet s;
        if (c.startTenPoint)
            s.tenPointSystemChosen();
        loadCharacterFromBytes(s, crlf(head(c.priorities) + kEmptySections));
        EXPECT_EQ(s.prioritySystem, c.expected);
        // Repeated priorities must not stay marked red, since the system the sheet ends up in
        // allows them.
        for (bool red : s.priorityRed)
            EXPECT_FALSE(red);
        // pointsUsed is the plain sum of the priorities kept as text: "10" for five times 2, "11"
        // for {4, 4, 2, 1, 0}.
        int sum = 0;
        for (const auto& p : c.priorities)
            sum += std::stoi(p);
        EXPECT_EQ(s.pointsUsed, std::to_string(sum));
    }
}

TEST(CharacterFileReading, StartingCashComesFromLine29AndRemaindersAreRecomputed)
{
    Sheet s;
    // The sheet already holds the value the file will bring, so setting it changes nothing. The
    // "stale" remainder below disappears only if the load recomputes it in that case too.
    s.setStartingCash("100");
    s.cashRemaining = "stale";
    auto lines = head();
    // A decoy: this line is not the source of the starting cash. If it were used, startingCash
    // would be "999".
    lines[18] = "999"; // line 19
    lines[28] = "100"; // line 29: the same starting cash the sheet holds
    lines[29] = "30";  // line 30
    lines[30] = "20";  // line 31
    lines[21] = "10";  // total skill points
    lines[22] = "12";  // used
    loadCharacterFromBytes(s, crlf(lines + kEmptySections));
    EXPECT_EQ(s.startingCash, "100");
    EXPECT_EQ(s.gearMoney, "30");
    EXPECT_EQ(s.weaponMoney, "20");
    // 100 - 30 - 20 = 50.
    EXPECT_EQ(s.cashRemaining, "50");
    // 10 - 12 = -2, negative and therefore red.
    EXPECT_EQ(s.skillPointsRemaining, "-2");
    EXPECT_TRUE(s.skillRemainingRed);
}

TEST(CharacterFileReading, MarkersCountOnlyWhereARecordBegins)
{
    Sheet s;
    // Records have fixed lengths: 2 lines for gear, 10 for a weapon, 8 for a skill. A marker is
    // recognized only as the first line of a record, so "GEAR", "SKILLS" and "END" inside the
    // pistol's ten lines are ordinary cells.
    const auto file =
        crlf(head() + std::vector<std::string>{
                          "WEAPONS",    "SKILLS",  "END",     // advantages: only "GEAR" ends them
                          "GEAR",       "3",       "WEAPONS", // an item named "WEAPONS"
                          "WEAPONS",                          // a Qty of "WEAPONS" ends the gear
                          "Arc Pistol", "GEAR",    "SKILLS",  "END", "",       "", "",  "",  "",   "",
                          "SKILLS",     "Gunnery", "END",     "",    "",       "", "",  "",  "",
                          "END", // a skill named "END" ends the skills
                          "Bargaining", "2",       "8",       "",    "Social", "", "0", "0", "END"});
    loadCharacterFromBytes(s, file);
    EXPECT_EQ(s.advantages, (std::vector<std::string>{"WEAPONS", "SKILLS", "END"}));
    EXPECT_EQ(dataRows(s.gear), (std::vector<Grid::Row>{{"3", "WEAPONS"}}));
    EXPECT_EQ(dataRows(s.weapons),
              (std::vector<Grid::Row>{{"Arc Pistol", "GEAR", "SKILLS", "END", "", "", "", "", "", ""}}));
    // Bargaining is absent because reading stopped at the "END" that stood where its record would
    // begin.
    EXPECT_EQ(dataRows(s.skills), (std::vector<Grid::Row>{{"Gunnery", "END", "", "", "", "", "", ""}}));
}

TEST(CharacterFileReading, HeadMarkersAreNotLookedAt)
{
    auto lines = head();
    // The lines that hold BASIC, ATTRIBUTES, CHARACTERISTICS, CREATIONDATA and ADVANTAGES. The
    // head is read by position alone, so their text may be anything, but the lines must be there.
    for (int i : {0, 6, 12, 17, 31})
        lines[static_cast<std::size_t>(i)] = "whatever";
    Sheet s;
    loadCharacterFromBytes(s, crlf(lines + std::vector<std::string>{"Keen Eyes"} + kEmptySections));
    EXPECT_EQ(s.advantages, (std::vector<std::string>{"Keen Eyes"}));
    EXPECT_EQ(s.racePriority.value(), 4);
}

TEST(CharacterFileReading, EarlyEnds)
{
    // One file that stops early and what the prepared sheet holds afterwards: its old entries
    // first, then whatever could be read.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> advantages;
        std::vector<Grid::Row> gear, weapons, skills; // data rows after loading into the prepared sheet
    };
    // The old rows have their names filled, so records from the file are added below them and do
    // not take their place.
    const Grid::Row oldGear{"1", "Old Item"};
    const Grid::Row oldWeapon{"Old Gun", "", "", "", "", "", "", "", "", ""};
    const Grid::Row oldSkill{"Old Skill", "1", "", "", "", "", "", ""};
    // A record cut short is kept, with its missing cells empty: "Gunnery", "3", "6" becomes a row
    // with five empty cells after them, and a lone gear quantity "4" becomes {"4", ""}. The "6"
    // counts although no line end follows it.
    const Case cases[] = {
        {"a skill record cut after three lines",
         crlf(head() + std::vector<std::string>{"GEAR", "", "", "WEAPONS", "SKILLS"}) + "Gunnery\r\n3\r\n6",
         // the file's empty gear row is a record too, added below the sheet's gear
         {"Old Adv"},
         {oldGear, {"", ""}},
         {oldWeapon},
         {oldSkill, {"Gunnery", "3", "6", "", "", "", "", ""}}},
        {"no END after the last skill",
         crlf(head() + std::vector<std::string>{"GEAR", "", "", "WEAPONS", "SKILLS", "Gunnery", "3", "6", "5",
                                                "Physical", "d", "0", "0"}),
         {"Old Adv"},
         {oldGear, {"", ""}},
         {oldWeapon},
         {oldSkill, {"Gunnery", "3", "6", "5", "Physical", "d", "0", "0"}}},
        {"the file ends inside the gear: later tables keep what they held",
         crlf(head() + std::vector<std::string>{"Keen Eyes", "GEAR", "2", "Field Kit", "4"}),
         {"Old Adv", "Keen Eyes"},
         {oldGear, {"2", "Field Kit"}, {"4", ""}},
         {oldWeapon},
         {oldSkill}},
        {"the file ends inside the advantages",
         crlf(head() + std::vector<std::string>{"Keen Eyes"}),
         {"Old Adv", "Keen Eyes"},
         {oldGear},
         {oldWeapon},
         {oldSkill}},
        {"the file ends after the head", crlf(head()), {"Old Adv"}, {oldGear}, {oldWeapon}, {oldSkill}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A sheet that already has one entry in each list and table shows both that loading adds
        // and that sections the file never reaches are left alone.
        Sheet s;
        s.advantages = {"Old Adv"};
        s.gear.append(oldGear);
        s.weapons.append(oldWeapon);
        s.skills.append(oldSkill);
        loadCharacterFromBytes(s, c.bytes);
        EXPECT_EQ(s.advantages, c.advantages);
        EXPECT_EQ(dataRows(s.gear), c.gear);
        EXPECT_EQ(dataRows(s.weapons), c.weapons);
        EXPECT_EQ(dataRows(s.skills), c.skills);
    }
}

TEST(CharacterFileReading, MissingHeadLinesReadAsEmptyAndZero)
{
    Sheet s;
    s.advantages = {"Old Adv"};
    // Three lines, the last without an end: the marker, race priority 3 and attribute priority 1.
    // The other 29 lines of the head are missing.
    loadCharacterFromBytes(s, "BASIC\r\n3\r\n1");
    EXPECT_EQ(s.racePriority.value(), 3);
    EXPECT_EQ(s.attributePriority.value(), 1);
    EXPECT_EQ(s.skillPriority.value(), 0);
    EXPECT_EQ(s.ironstriderPriority.value(), 0);
    // A missing head line overwrites the field with an empty text. It does not keep the sheet's
    // earlier value, which for the name would be "Character Name".
    EXPECT_EQ(s.athletic, "");
    EXPECT_EQ(s.characterName, "");
    EXPECT_EQ(s.startingCash, "");
    // Empty amounts count as 0 in the remainder, which comes out as "0" and not as an empty text.
    EXPECT_EQ(s.cashRemaining, "0");
    EXPECT_EQ(s.prioritySystem, PrioritySystem::TenPoint); // three priorities at 0
    // The advantages were never reached, so unlike the head fields the list keeps what it had.
    EXPECT_EQ(s.advantages, (std::vector<std::string>{"Old Adv"}));
}

TEST(CharacterFileReading, LineEnds)
{
    // A line ends at CR, and an LF directly after it belongs to the line end; an LF alone is part
    // of the line. Only in a file without any CR does LF end the lines.
    std::string lfHead;
    // Built by hand because crlf would put CRs into the file, and then the LFs in the last case
    // would not end lines.
    for (const auto& l : head())
        lfHead += l + "\n";
    // The bytes put after a complete head show up in the advantages, which makes the line
    // splitting visible.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> advantages;
    };
    // In "A\r\r\nB" the first CR ends "A" and the second, with its LF, ends an empty line. In
    // "A\n\rB" the LF comes before the CR and so stays in the value. The line end after the last
    // line opens no further line: "A\r\n\r\n" gives "A" and one empty line, not two.
    const Case cases[] = {
        {"CR LF", crlf(head()) + "A\r\nB\r\nGEAR\r\n", {"A", "B"}},
        {"bare CR", crlf(head()) + "A\rB\rGEAR\r", {"A", "B"}},
        {"a bare LF among CRs is part of the line",
         crlf(head()) + "A\nB\r\nC\n\r\nGEAR\r\n",
         {"A\nB", "C\n"}},
        {"CR CR LF is one empty line", crlf(head()) + "A\r\r\nB\r\nGEAR\r\n", {"A", "", "B"}},
        {"LF CR: the LF is part of the line", crlf(head()) + "A\n\rB\r\nGEAR\r\n", {"A\n", "B"}},
        {"CR LF LF: the second LF begins the next line", crlf(head()) + "A\r\n\nB\r\nGEAR\r\n", {"A", "\nB"}},
        {"no end after the last line", crlf(head()) + "A\r\nB", {"A", "B"}},
        {"an ended empty last line", crlf(head()) + "A\r\n\r\n", {"A", ""}},
        {"no CR anywhere: LF ends the lines", lfHead + "A\nB\n\nGEAR\n", {"A", "B", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        loadCharacterFromBytes(s, c.bytes);
        EXPECT_EQ(s.advantages, c.advantages);
        EXPECT_EQ(s.characterName, "Character Name");
    }
}

TEST(CharacterFileReading, StrayLineFeedsInValuesKeepEveryLineInPlace)
{
    // A catalog line may hold a line feed of its own (the catalogs end lines at CR only); a weapon
    // or skill bought from it carries the line feed into the sheet and into the file. Such a file
    // loads with every later line in its place and is saved again byte for byte.
    const std::string file =
        crlf(head() +
             std::vector<std::string>{"Keen\nEyes",  "GEAR",       "1",   "Field\nKit", "WEAPONS",
                                      "Arc\nPistol", "Small Arms", "2D6", "3",          "10",
                                      "20",          "12",         "2/B", "300",        "Line one\nline two",
                                      "SKILLS",      "Gunnery",    "3",   "6",          "5",
                                      "Physical",    "Aiming\n",   "0",   "0",          "END"});
    Sheet s;
    loadCharacterFromBytes(s, file);
    EXPECT_EQ(s.advantages, (std::vector<std::string>{"Keen\nEyes"}));
    EXPECT_EQ(dataRows(s.gear), (std::vector<Grid::Row>{{"1", "Field\nKit"}}));
    EXPECT_EQ(dataRows(s.weapons),
              (std::vector<Grid::Row>{{"Arc\nPistol", "Small Arms", "2D6", "3", "10", "20", "12", "2/B",
                                       "300", "Line one\nline two"}}));
    // The fourth cell comes back as the file has it. The head's characteristics are 15 and above,
    // so a recomputed value would be 12 or more for a second cell of 3; loading does not touch it,
    // and the save below can match byte for byte.
    EXPECT_EQ(dataRows(s.skills),
              (std::vector<Grid::Row>{{"Gunnery", "3", "6", "5", "Physical", "Aiming\n", "0", "0"}}));
    EXPECT_EQ(saveCharacterToBytes(s), file);
}

TEST(CharacterFileReading, FilesThatAreNotCharacterFilesLoadWithoutHarm)
{
    // A fixed seed, so a failing run can be repeated with the same bytes.
    std::mt19937 random(20240501);
    std::string binary(64 * 1024, '\0');
    for (auto& c : binary)
        c = static_cast<char>(random() & 0xFF);
    std::string bigLine(1024 * 1024, 'x');
    const std::string catalog = "Keen Eyes\r\nSees far\r\n2\r\nIron Will\r\nNever yields\r\n3\r\n";
    const std::string noBreaks(5000, '\xFF');
    // Nothing at all, random bytes, text of another kind, 5000 bytes without a line end, line ends
    // only, zero bytes and one line of a megabyte. None may throw or leave the sheet outside its
    // rules.
    for (const std::string& bytes : {std::string(), binary, catalog, noBreaks, std::string("\r\n\r\n\n\r"),
                                     std::string(4096, '\0'), bigLine}) {
        Sheet s;
        loadCharacterFromBytes(s, bytes);
        const std::string saved = saveCharacterToBytes(s);
        // A save that ends right after "END" also shows that the junk set none of the advancement
        // values, because those would be written behind it.
        EXPECT_EQ(saved.substr(saved.size() - 5), "END\r\n");
        for (IntField* f : s.priorities())
            EXPECT_TRUE(f->value() >= 0 && f->value() <= 4);
        // The gear keeps at least its header and one data row, whatever the input did.
        EXPECT_GE(s.gear.rowCount(), 2);
    }
}

TEST(CharacterFileReading, AMegabyteLineKeepsEveryByte)
{
    // Control byte 1 at the start, a zero byte in the middle and 0xFF at the end: code that treats
    // the text as a C string would cut it at the zero, and code with a line buffer of fixed size
    // would shorten it.
    std::string name(1024 * 1024, 'n');
    name[0] = '\x01';
    name[name.size() / 2] = '\0';
    name.back() = '\xFF';
    auto lines = head();
    // Index 26 is the line of the character's name. The same text is used again as an advantage
    // and as a gear name, so the list and the table are covered too.
    lines[26] = name;
    Sheet s;
    loadCharacterFromBytes(
        s, crlf(lines + std::vector<std::string>{name, "GEAR", "1", name, "WEAPONS", "SKILLS", "END"}));
    EXPECT_EQ(s.characterName, name);
    EXPECT_EQ(s.playerName, "PlayerName");
    EXPECT_EQ(s.advantages, std::vector<std::string>{name});
    EXPECT_EQ(s.gear.cell(1, 1), name);
}

TEST(CharacterFileReading, EmptyKeyCellInAFileRecordIsOverwrittenByTheNextAppend)
{
    // The append rule: a table whose first name is empty receives the next record in that row.
    Sheet s;
    // The first record has quantity "3" and no name. The row therefore still counts as free, and
    // the record "1", "Field Kit" takes it over, so the quantity 3 is gone.
    loadCharacterFromBytes(s, crlf(head() + std::vector<std::string>{"GEAR", "3", "", "1", "Field Kit",
                                                                     "WEAPONS", "SKILLS", "END"}));
    EXPECT_EQ(dataRows(s.gear), (std::vector<Grid::Row>{{"1", "Field Kit"}}));
}

// ---------------------------------------------------------------- advancement points and mode

TEST(CharacterFileAdvancement, PointsAndModeComeBackAndAreWrittenOnlyAwayFromTheStart)
{
    // The three values are written together or not at all. One that differs from its start value
    // is enough to write all of them, so "only the total" also stores "0" and "Creation".
    const struct {
        const char* what;
        int total;
        const char* used;
        Mode mode;
        std::string stored; // after "END"
        // Total minus used, which may go below zero: 0 - 12 = -12. The largest total checks the
        // subtraction at the upper end of int: 2147483647 - 7 = 2147483640.
        const char* left;
    } cases[] = {
        {"only the total", 35, "0", Mode::Creation, advancementLines("35", "0", "Creation"), "35"},
        {"only the used points", 0, "12", Mode::Creation, advancementLines("0", "12", "Creation"), "-12"},
        {"only the mode", 0, "0", Mode::Evolution, advancementLines("0", "0", "Evolution"), "0"},
        {"all three", 35, "12", Mode::Evolution, advancementLines("35", "12", "Evolution"), "23"},
        {"the largest total", std::numeric_limits<int>::max(), "7", Mode::Evolution,
         advancementLines("2147483647", "7", "Evolution"), "2147483640"},
        {"the start values: nothing is written", 0, "0", Mode::Creation, "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        s.advancementTotal.set(c.total);
        s.setAdvancementUsed(c.used);
        s.setMode(c.mode);
        const std::string bytes = saveCharacterToBytes(s);
        // The file of a fresh sheet followed by the extra lines, or by nothing when all three
        // values are at their start.
        EXPECT_EQ(bytes, readData("empty.KSF") + c.stored);

        Sheet back;
        loadCharacterFromBytes(back, bytes);
        EXPECT_EQ(back.advancementTotal.value(), c.total);
        EXPECT_EQ(back.advancementUsed, c.used);
        EXPECT_EQ(back.advancementLeft, c.left);
        EXPECT_EQ(back.mode, c.mode);
        EXPECT_EQ(saveCharacterToBytes(back), bytes);
    }
}

TEST(CharacterFileAdvancement, TheAdditionsChangeNothingElseOfTheLoad)
{
    // A reader that stops at "END" sees the file without the additions: every byte before them
    // is that file's. This reader, too, gives the same sheet apart from the three values.
    std::string fullLf = readData("full-lf.KSF"), advancementLf = readData("full-advancement.KSF");
    std::erase(advancementLf, '\r');
    const struct {
        const char* what;
        std::string without, with;
    } cases[] = {
        {"CR LF", readData("full.KSF"), readData("full-advancement.KSF")},
        {"bare LF", fullLf, advancementLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ASSERT, because comparing the two sheets says nothing if the files already differ before
        // the additions.
        ASSERT_EQ(c.with.substr(0, c.without.size()), c.without);
        Sheet without, with;
        loadCharacterFromBytes(without, c.without);
        loadCharacterFromBytes(with, c.with);
        EXPECT_EQ(everythingButTheAdvancement(with), everythingButTheAdvancement(without));
        EXPECT_EQ(with.advancementTotal.value(), 35);
        EXPECT_EQ(without.advancementTotal.value(), 0);
    }
}

TEST(CharacterFileAdvancement, ThePointsLeftAreComputedAfterLoadingEvenWhenNothingElseChanges)
{
    Sheet s;
    // The sheet already holds all three values of the file, so loading them changes nothing.
    // "stale" is replaced only if the load computes the points left regardless.
    s.advancementTotal.set(35);
    s.setAdvancementUsed("12");
    s.setMode(Mode::Evolution);
    s.advancementLeft = "stale";
    loadCharacterFromBytes(s, readData("full-advancement.KSF"));
    EXPECT_EQ(s.advancementLeft, "23");
}

TEST(CharacterFileAdvancement, IllFormedValuesAreIgnoredOneByOne)
{
    // Loaded over a sheet with 7 points, 3 used, in evolution: a value the file does not hold
    // well formed stays as the sheet had it. A well-formed file holds 35, 12 and Creation.
    const std::string full = readData("full.KSF");
    // These values are read more strictly than the head: a bad number there becomes 0 or is
    // clamped, here it is ignored and the sheet's value stays. The mode must match in its exact
    // letters. The marker must be the very next line after "END". After a file with CR LF ends,
    // "ADVANCEMENT\n35\n12\nCreation\n" is a single line, so no marker is found.
    const struct {
        const char* what;
        std::string bytes;
        int total;
        const char* used;
        Mode mode;
    } cases[] = {
        {"no additions", full, 7, "3", Mode::Evolution},
        {"well formed", full + advancementLines("35", "12", "Creation"), 35, "12", Mode::Creation},
        {"a total that is not a number", full + advancementLines("35 points", "12", "Creation"), 7, "12",
         Mode::Creation},
        {"an empty total", full + advancementLines("", "12", "Creation"), 7, "12", Mode::Creation},
        {"a negative total", full + advancementLines("-35", "12", "Creation"), 7, "12", Mode::Creation},
        {"a total beyond 32 bits", full + advancementLines("2147483648", "12", "Creation"), 7, "12",
         Mode::Creation},
        {"used points that are not a number", full + advancementLines("35", "twelve", "Creation"), 35, "3",
         Mode::Creation},
        {"negative used points", full + advancementLines("35", "-12", "Creation"), 35, "3", Mode::Creation},
        {"used points beyond 32 bits", full + advancementLines("35", "99999999999", "Creation"), 35, "3",
         Mode::Creation},
        {"a mode other than the two", full + advancementLines("35", "12", "Advanced"), 35, "12",
         Mode::Evolution},
        {"a mode in other letters", full + advancementLines("35", "12", "creation"), 35, "12",
         Mode::Evolution},
        {"a mode given as a number", full + advancementLines("35", "12", "0"), 35, "12", Mode::Evolution},
        {"the file ends after the marker", full + crlf({"ADVANCEMENT"}), 7, "3", Mode::Evolution},
        {"the file ends after the total", full + crlf({"ADVANCEMENT", "35"}), 35, "3", Mode::Evolution},
        {"the file ends after the used points", full + crlf({"ADVANCEMENT", "35", "12"}), 35, "12",
         Mode::Evolution},
        {"the last line without its end", full + "ADVANCEMENT\r\n35\r\n12\r\nCreation", 35, "12",
         Mode::Creation},
        {"lines after them",
         full + advancementLines("35", "12", "Creation") + crlf({"Evolution", "99", "junk"}), 35, "12",
         Mode::Creation},
        {"a marker in other letters", full + crlf({"Advancement", "35", "12", "Creation"}), 7, "3",
         Mode::Evolution},
        {"a line between END and the marker", full + crlf({""}) + advancementLines("35", "12", "Creation"), 7,
         "3", Mode::Evolution},
        {"bare LF ends after CR LF ones: one line", full + "ADVANCEMENT\n35\n12\nCreation\n", 7, "3",
         Mode::Evolution},
        {"bare CR ends", full + "ADVANCEMENT\r35\r12\rCreation\r", 35, "12", Mode::Creation},
        {"a file with bare LF ends throughout", readData("full-lf.KSF") + "ADVANCEMENT\n35\n12\nCreation\n",
         35, "12", Mode::Creation},
    };
    // Values that differ from a fresh sheet's, so that a kept value can be told from one reset to
    // its start.
    const auto prepared = [](Sheet& s) {
        s.advancementTotal.set(7);
        s.setAdvancementUsed("3");
        s.setMode(Mode::Evolution);
    };
    // The same prepared sheet loaded without any additions: what each case must match in all other
    // fields, however damaged its extra lines are.
    Sheet reference;
    prepared(reference);
    loadCharacterFromBytes(reference, full);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        prepared(s);
        loadCharacterFromBytes(s, c.bytes);
        EXPECT_EQ(s.advancementTotal.value(), c.total);
        EXPECT_EQ(s.advancementUsed, c.used);
        // The points left follow the mix that results, not the file alone: a bad total with 12
        // used gives 7 - 12 = -5.
        EXPECT_EQ(s.advancementLeft, std::to_string(c.total - std::stoi(c.used)));
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(everythingButTheAdvancement(s), everythingButTheAdvancement(reference));
        // Bad additions do not stop the file from being recognized as a character file.
        EXPECT_TRUE(looksLikeCharacterFile(c.bytes));
    }
}

// ---------------------------------------------------------------- files

namespace {

// Gives each test an empty directory of its own and removes it afterwards, so the tests neither
// see each other's files nor leave any behind.
class CharacterFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep runs that happen at the same time apart. Ids are reused,
        // so a directory left by an aborted run may have the same name and is cleared first.
        dir = std::filesystem::temp_directory_path() /
              ("folio-charfile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

} // namespace

TEST_F(CharacterFileOnDisk, SaveAndLoadThroughAFile)
{
    Sheet s;
    buildFullCharacter(s);
    EXPECT_TRUE(writeCharacterFile(s, path("Maira.KSF")));
    // Read back directly, not through readCharacterFile, so that a mistake made alike in writing
    // and reading cannot hide.
    std::ifstream in(path("Maira.KSF"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), readData("full.KSF"));
    Sheet back;
    EXPECT_TRUE(readCharacterFile(back, path("Maira.KSF")));
    expectFullCharacter(back);
}

TEST_F(CharacterFileOnDisk, FileThatCannotBeReadLeavesTheSheetAlone)
{
    std::filesystem::create_directory(dir / "folder.KSF");
    // A pipe nobody writes into would block the reading for good, a device would never end.
    ASSERT_EQ(::mkfifo(path("pipe.KSF").c_str(), 0600), 0);
    struct Case {
        std::string name;
        const char* message;
    };
    // A missing directory gives the same message as a missing file. What exists but is not a
    // regular file, such as a folder, pipe or device, is refused as access denied.
    const Case cases[] = {
        {path("missing.KSF"), "File not found"},    {path("nodir/x.KSF"), "File not found"},
        {path("folder.KSF"), "File access denied"}, {path("pipe.KSF"), "File access denied"},
        {"/dev/zero", "File access denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        buildFullCharacter(s);
        // The saved bytes serve as a snapshot of the sheet. They are compared after the error, so
        // the reading must fail before anything in the sheet has changed.
        const std::string before = saveCharacterToBytes(s);
        try {
            readCharacterFile(s, c.name);
            // Reached only if the call returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(saveCharacterToBytes(s), before);
    }
}

TEST_F(CharacterFileOnDisk, EmptyNameReadsAndWritesNothing)
{
    Sheet s;
    int notified = 0;
    s.addObserver([&] { ++notified; });
    // An empty name is no error: both calls return false and throw nothing, unlike a name that
    // cannot be opened.
    EXPECT_FALSE(writeCharacterFile(s, ""));
    EXPECT_FALSE(readCharacterFile(s, ""));
    // The sheet is not touched at all, so observers hear nothing, not even of an empty change.
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}
