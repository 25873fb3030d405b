// The catalog check: each fault of a small catalog is found once, at its line, with its severity;
// clean catalogs (the samples among them) give nothing; the files are found as the reader finds
// them, and the findings read as one summary line and as FILE:LINE lines.
#include "CoreTestSupport.h"
#include "core/base/Errors.h"
#include "core/catalog/CatalogCheck.h"
#include "core/catalog/CatalogReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace folio::test {
namespace {

const fs::path kExamples = FOLIO_EXAMPLES_DIR;

// Records of a small gear catalog.
const Names kRope = {"Climbing Rope, 30 m", "18", "3/A", "Braided synthetic rope with a steel clip."};
const Names kLamp = {"Hand Lamp", "12", "4/A", "Battery lamp with a narrow and a wide beam."};
const Names kKnife = {"Pocket Knife", "8", "1/B", "Folding knife with a saw and an awl."};

// The lines of the records, one after the other.
Names joined(std::initializer_list<Names> records)
{
    // The result is one flat list without separators, as in the file: only the count of lines
    // tells where a record ends.
    Names out;
    for (const Names& r : records)
        out.insert(out.end(), r.begin(), r.end());
    return out;
}

// A record with its field `field` (0-based) replaced.
Names with(Names record, std::size_t field, std::string value)
{
    // The record is taken by value, so the shared constants stay unchanged and calls can be nested
    // to replace several fields. The field must exist: the index is not checked.
    record[field] = std::move(value);
    return record;
}

// The lines with line `line` (1-based) left out, or another line put before it.
Names without(Names lines, std::size_t line)
{
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line - 1));
    return lines;
}
Names inserted(Names lines, std::size_t line, std::string value)
{
    // The new line gets the number `line` and the old one there moves down. One past the last line
    // is allowed and appends.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line - 1), std::move(value));
    return lines;
}

const Names kSkills = {"Small Arms", "Firing pistols and rifles.", "Physical",
                       "Melee",      "Fighting hand to hand.",     "Athletic"};
const Names kPistol = {"Tarn Service Pistol",        "Small Arms", "2d6", "4", "10", "18", "12", "2/B", "150",
                       "Standard officer's sidearm."};

const char* fileOf(CatalogKind kind)
{
    return catalogDescriptor(kind).fileName;
}

// One fault, and the one finding it gives.
struct Fault {
    const char* what;
    CatalogKind kind;
    std::string bytes;
    // Counted from 1 in the damaged file, not in the catalog before the damage; 0 when the finding
    // is about the file as a whole.
    int line;
    FindingSeverity severity;
    // Each one must occur somewhere in the message. The rest of the wording is left open, so a
    // message can be reworded without breaking these cases.
    std::vector<std::string> words; // that the message holds
};

// The findings as FILE:LINE lines.
std::string shown(const std::vector<CatalogFinding>& findings)
{
    // Used as the failure text, so that a wrong number of findings prints what was found.
    std::string out;
    for (const CatalogFinding& f : findings)
        out += formatFinding(f) + "\n";
    return out;
}

// Demands exactly one finding, so a fault that also sets off a follow-up finding fails too. With
// `skills` null, weapon skills are not checked.
void expectOneFinding(const Fault& f, const std::vector<std::string>* skills = nullptr)
{
    SCOPED_TRACE(f.what);
    const auto findings = checkCatalogBytes(f.kind, f.bytes, fileOf(f.kind), skills);
    // Must stop here on another count, since findings[0] is read next. It leaves only this helper:
    // the caller's loop goes on with the next fault.
    ASSERT_EQ(findings.size(), 1u) << shown(findings);
    const CatalogFinding& found = findings[0];
    EXPECT_EQ(found.kind, f.kind);
    EXPECT_EQ(found.file, fileOf(f.kind));
    EXPECT_EQ(found.line, f.line) << found.message;
    EXPECT_EQ(found.severity, f.severity) << found.message;
    for (const std::string& word : f.words)
        EXPECT_NE(found.message.find(word), std::string::npos) << "\"" << word << "\" in: " << found.message;
}

// The cost line "18" of the rope deleted from the first, a middle and the last record: the
// records after it are one line off, which is named once at the place, and the rope's record is
// not reported as cut short.
TEST(CatalogCheck, AMissingLineIsNamedOnceWhereverItIs)
{
    const Fault faults[] = {
        {"first record",
         CatalogKind::Gear,
         crlf(without(joined({kRope, kLamp, kKnife}), 2)),
         2,
         FindingSeverity::Error,
         {"a line seems to be missing between lines 1 and 2", "one line off"}},
        {"middle record",
         CatalogKind::Gear,
         crlf(without(joined({kLamp, kRope, kKnife}), 6)),
         6,
         FindingSeverity::Error,
         {"a line seems to be missing between lines 5 and 6"}},
        {"last record",
         CatalogKind::Gear,
         crlf(without(joined({kLamp, kKnife, kRope}), 10)),
         10,
         FindingSeverity::Error,
         {"a line seems to be missing between lines 9 and 10"}},
        {"two lines",
         CatalogKind::Gear,
         crlf(without(without(joined({kLamp, kRope, kKnife}), 6), 6)),
         6,
         FindingSeverity::Error,
         {"2 lines seem to be missing between lines 5 and 6", "2 lines off"}},
        {"a name, where the name or the description may be missing",
         CatalogKind::Advantages,
         crlf(without(Names{"Owl Eyes", "Sees well in dim light.", "1", "Sharp Ears", "Hears faint sounds.",
                            "1", "Catnapper", "Wakes at the slightest noise.", "1"},
                      4)),
         4,
         FindingSeverity::Error,
         {"missing between lines 3 and 5"}},
        {"the first line",
         CatalogKind::Gear,
         crlf(without(joined({kRope, kLamp, kKnife}), 1)),
         1,
         FindingSeverity::Error,
         {"missing before line 1"}},
    };
    for (const Fault& f : faults)
        expectOneFinding(f);
}

TEST(CatalogCheck, AnExtraLineIsNamedOnceWithTheLinesItMayBe)
{
    const Fault faults[] = {
        {"a line of text before a cost",
         CatalogKind::Gear,
         crlf(inserted(joined({kLamp, kRope, kKnife}), 6, "Spare line")),
         4,
         FindingSeverity::Error,
         {"lines 4 to 6 seem to hold a line too many", "one line off"}},
        {"an empty line between records",
         CatalogKind::Gear,
         crlf(inserted(joined({kLamp, kRope, kKnife}), 5, "")),
         5,
         FindingSeverity::Error,
         {"line 5 is empty and seems to be a line too many"}},
    };
    for (const Fault& f : faults)
        expectOneFinding(f);
}

TEST(CatalogCheck, LineEndsTheReaderDoesNotSeeAsThePlayerMeantThem)
{
    // Four lines, each ended by CR LF. Taking off the last two characters leaves the final line
    // without an end, to which a case can add another one.
    const std::string rope = crlf(kRope);
    const Fault faults[] = {
        {"line feeds only",
         CatalogKind::Gear,
         "Climbing Rope, 30 m\n18\n3/A\nBraided rope.\nHand Lamp\n",
         0,
         FindingSeverity::Error,
         {"line feed alone", "one record", "Windows line ends (CR LF)"}},
        {"one line feed alone",
         CatalogKind::Gear,
         crlf(kLamp) + "Climbing Rope, 30 m\n18\r\n3/A\r\nBraided rope.\r\n",
         5,
         FindingSeverity::Error,
         {"line feed without a carriage return", "two lines become one"}},
        {"a line feed at the very end",
         CatalogKind::Gear,
         rope.substr(0, rope.size() - 2) + "\n",
         4,
         FindingSeverity::Warning,
         {"last line ends with a line feed"}},
        {"a Ctrl-Z in the middle",
         CatalogKind::Gear,
         crlf(kLamp) + "\x1a" + crlf(kRope) + crlf(kKnife),
         5,
         FindingSeverity::Error,
         {"Ctrl-Z", "(8 lines) is not read"}},
        {"a Ctrl-Z inside a line",
         CatalogKind::Gear,
         crlf(kLamp) + "Climbing\x1a Rope\r\n18\r\n",
         5,
         FindingSeverity::Error,
         {"Ctrl-Z", "not read"}},
        {"a cut last record",
         CatalogKind::Gear,
         crlf(joined({kLamp, Names(kRope.begin(), kRope.begin() + 2)})),
         5,
         FindingSeverity::Error,
         {"\"Climbing Rope, 30 m\", is cut short", "availability code and description"}},
    };
    for (const Fault& f : faults)
        expectOneFinding(f);
}

TEST(CatalogCheck, ValuesThatTheRulesReadOtherwiseThanMeant)
{
    const Names advantages = {"Owl Eyes", "Sees well in dim light.", "1"};
    const Names skill = {"Drive", "Driving wheeled and tracked vehicles.", "Physical"};
    // One character over the 48 that the windows show; the clean catalogs below hold a name of
    // exactly 48.
    const std::string name49(49, 'n');
    // Each line number follows from the records before the fault: a bad cost in the second gear
    // record is 4 + 2 = 6, a bad class in the second skill 3 + 3 = 6. Severity depends on what the
    // field holds: a code or class that is merely unknown is a warning, but a whole sentence in
    // its place is an error, as fields have been swapped. Long values are quoted in part, ended by
    // the Windows-1252 ellipsis \x85.
    const Fault faults[] = {
        {"a gear cost",
         CatalogKind::Gear,
         crlf(joined({kLamp, with(kRope, 1, "18 credits")})),
         6,
         FindingSeverity::Error,
         {"the cost \"18 credits\" is not a whole number"}},
        {"a cost with a blank",
         CatalogKind::Gear,
         crlf(joined({with(kRope, 1, "18 ")})),
         2,
         FindingSeverity::Error,
         {"\"18 \" is not a whole number", "blanks"}},
        {"an empty cost",
         CatalogKind::Gear,
         crlf(joined({with(kRope, 1, "")})),
         2,
         FindingSeverity::Error,
         {"the cost is empty"}},
        {"an advantage cost",
         CatalogKind::Advantages,
         crlf(with(advantages, 2, "two")),
         3,
         FindingSeverity::Error,
         {"\"two\" is not a whole number"}},
        {"a weapon cost",
         CatalogKind::Weapons,
         crlf(with(kPistol, 8, "1,500")),
         9,
         FindingSeverity::Error,
         {"\"1,500\" is not a whole number"}},
        {"a description where the code goes",
         CatalogKind::Gear,
         crlf(joined({kLamp, Names{kRope[0], kRope[1], kRope[3], kRope[2]}, kKnife})),
         7,
         FindingSeverity::Error,
         {"the availability code field holds \"Braided synthetic rope with a steel cli\x85\"",
          "a name or a description"}},
        {"a code of no kind",
         CatalogKind::Gear,
         crlf(with(kRope, 2, "2-B")),
         3,
         FindingSeverity::Warning,
         {"\"2-B\" is none of the 17 codes", "never checks"}},
        {"an empty code",
         CatalogKind::Weapons,
         crlf(with(kPistol, 7, "")),
         8,
         FindingSeverity::Warning,
         {"the availability code is empty"}},
        {"a class in small letters",
         CatalogKind::Skills,
         crlf(with(skill, 2, "physical")),
         3,
         FindingSeverity::Warning,
         {"\"physical\" must be spelled \"Physical\""}},
        {"a class of no kind",
         CatalogKind::Skills,
         crlf(with(skill, 2, "Mentl")),
         3,
         FindingSeverity::Warning,
         {"\"Mentl\" is none of the four classes"}},
        {"a description where the class goes",
         CatalogKind::Skills,
         crlf(joined({with(skill, 0, "Computer"),
                      Names{"Drive", "Physical", "Driving wheeled and tracked vehicles."},
                      with(skill, 0, "Engineering")})),
         6,
         FindingSeverity::Error,
         {"the class field holds \"Driving", "a name or a description"}},
        {"an empty name",
         CatalogKind::Gear,
         crlf(joined({kLamp, with(kRope, 0, "")})),
         5,
         FindingSeverity::Warning,
         {"no name", "drops it"}},
        {"a name of blanks",
         CatalogKind::Gear,
         crlf(joined({kLamp, with(kRope, 0, "  ")})),
         5,
         FindingSeverity::Warning,
         {"only blanks"}},
        {"a blank before a name",
         CatalogKind::Gear,
         crlf(with(kRope, 0, " Rope")),
         1,
         FindingSeverity::Warning,
         {"\" Rope\" begins with a blank"}},
        {"a blank after a name",
         CatalogKind::Skills,
         crlf(with(skill, 0, "Drive ")),
         1,
         FindingSeverity::Warning,
         {"\"Drive \" ends with a blank"}},
        {"a name twice in another case",
         CatalogKind::Gear,
         crlf(joined({kLamp, kRope, with(kKnife, 0, "hand lamp")})),
         9,
         FindingSeverity::Warning,
         {"\"hand lamp\" stands on line 1 already as \"Hand Lamp\"", "the one on line 1"}},
        // The sorted table holds "HAND LAMP" before "Hand Lamp": a lookup finds the later one.
        {"a name twice, the later first in byte order",
         CatalogKind::Gear,
         crlf(joined({kLamp, with(kKnife, 0, "HAND LAMP")})),
         5,
         FindingSeverity::Warning,
         {"the one on line 5"}},
        // The weapon table keeps the file's order.
        {"a weapon twice",
         CatalogKind::Weapons,
         crlf(joined({kPistol, with(kPistol, 0, "TARN SERVICE PISTOL")})),
         11,
         FindingSeverity::Warning,
         {"the one on line 1"}},
        {"a name longer than the windows show",
         CatalogKind::Gear,
         crlf(with(kRope, 0, name49)),
         1,
         FindingSeverity::Warning,
         {"the name is 49 characters long", "48"}},
        {"a weapon's ammunition longer than the windows show",
         CatalogKind::Weapons,
         crlf(with(kPistol, 6, std::string(60, '9'))),
         7,
         FindingSeverity::Warning,
         {"the ammunition is 60"}},
    };
    for (const Fault& f : faults)
        expectOneFinding(f);
}

TEST(CatalogCheck, AWeaponSkillIsLookedUpInTheSkillCatalogIgnoringCase)
{
    // Only the first of each three lines is a name, so two names come from the six lines.
    const Names skills = catalogNames(CatalogKind::Skills, crlf(kSkills));
    EXPECT_EQ(skills, (Names{"Small Arms", "Melee"}));
    // One letter off a known skill. The pistol before it has a correct skill and must stay
    // unreported.
    const Names needler = with(with(kPistol, 0, "Vantor Needle Pistol"), 1, "Small Armz");
    expectOneFinding({"an unknown skill",
                      CatalogKind::Weapons,
                      crlf(joined({kPistol, needler})),
                      12,
                      FindingSeverity::Warning,
                      {"the skill \"Small Armz\" is not a skill of Skills.Dat"}},
                     &skills);
    EXPECT_TRUE(
        checkCatalogBytes(CatalogKind::Weapons, crlf(with(kPistol, 1, "small arms")), "w", &skills).empty());
    // Without the skill catalog's names, the skills are not checked.
    EXPECT_TRUE(checkCatalogBytes(CatalogKind::Weapons, crlf(with(kPistol, 1, "Small Armz")), "w").empty());
}

// Each root cause once: a shift is named once, and what follows it is read as the player meant it,
// so that a later fault is still found at its own line.
TEST(CatalogCheck, FaultsAfterAShiftAreFoundAtTheirOwnLines)
{
    const Names lines = without(joined({kLamp, kRope, kKnife, with(kLamp, 0, "Field Radio"),
                                        with(with(kRope, 0, "Signal Flare"), 2, "9/Z"), kKnife}),
                                6);
    const auto findings = checkCatalogBytes(CatalogKind::Gear, crlf(lines), "gear.Dat");
    // Hides the helper function of the same name for the rest of this test.
    std::vector<std::string> shown;
    for (const CatalogFinding& f : findings)
        shown.push_back(formatFinding(f));
    // Compares the whole texts, so the number of findings, their order by line and the exact
    // wording are all fixed here. The parentheses around the vector keep the commas in its braces
    // from splitting the macro's arguments.
    EXPECT_EQ(
        shown,
        (std::vector<std::string>{
            "gear.Dat:6: error: a line seems to be missing between lines 5 and 6: the records after "
            "it are read one line off",
            "gear.Dat:18: warning: the availability code \"9/Z\" is none of the 17 codes (1/A to 4/D and "
            "Custom): the availability check never checks the item",
            "gear.Dat:20: warning: the name \"Pocket Knife\" stands on line 8 already: lookups by name "
            "find only the one on line 8"}));
}

TEST(CatalogCheck, CleanCatalogsGiveNoFinding)
{
    const std::string rope = crlf(kRope);
    // Each case lies just on the permitted side of a rule tested above. A carriage return alone
    // does end a line, unlike a line feed alone. After the Ctrl-Z at the end only a line end
    // follows, so no line is lost. Codes match in any letter case, whereas classes must be spelled
    // exactly.
    const struct {
        const char* what;
        CatalogKind kind;
        std::string bytes;
    } clean[] = {
        {"an empty file", CatalogKind::Gear, ""},
        {"carriage returns alone", CatalogKind::Gear, "Rope\r18\r3/A\rA rope.\r"},
        {"no line end after the last line", CatalogKind::Gear, rope.substr(0, rope.size() - 2)},
        {"a Ctrl-Z at the end", CatalogKind::Gear, rope + "\x1a\r\n"},
        {"codes in any letter case", CatalogKind::Gear,
         crlf(joined({with(kRope, 2, "custom"), with(kLamp, 2, "4/a")}))},
        {"a name of 48 characters", CatalogKind::Gear, crlf(with(kRope, 0, std::string(48, 'n')))},
        {"a long description", CatalogKind::Gear, crlf(with(kRope, 3, std::string(500, 'd')))},
        {"a weapon with an empty skill", CatalogKind::Weapons, crlf(with(kPistol, 1, ""))},
    };
    for (const auto& c : clean) {
        SCOPED_TRACE(c.what);
        // Skills are passed so that the weapon's empty skill is accepted with the skill check on,
        // and not merely because no skill is looked up.
        const auto findings = checkCatalogBytes(c.kind, c.bytes, fileOf(c.kind), &kSkills);
        EXPECT_TRUE(findings.empty()) << shown(findings);
    }
}

TEST(CatalogCheck, TheSampleCatalogsGiveNoFinding)
{
    // The catalogs are looked for in the working directory, so it must be set before the check and
    // stay set until the check is done.
    WorkingDirectory cwd(kExamples);
    const auto findings = checkAllCatalogs();
    EXPECT_TRUE(findings.empty()) << shown(findings);
}

// The catalog folders of the program, set for the scope.
class CatalogFolder {
public:
    // The folder is a setting of the whole program, so it would reach later tests if it were left
    // set.
    explicit CatalogFolder(const fs::path& folder) { setCatalogFolder(folder.string()); }
    // Does not bring back a folder set before this object was made, so two of these must not
    // overlap.
    ~CatalogFolder() { setCatalogFolder(""); }
    // A copy would reset the folder when it went, while the first object was still in use.
    CatalogFolder(const CatalogFolder&) = delete;
    CatalogFolder& operator=(const CatalogFolder&) = delete;
};

TEST(CatalogCheckFile, FindsTheFileAsTheReaderDoesAndNamesItAsTheReaderOpensIt)
{
    // Declared first so that it is destroyed last, after the working directory and catalog folder
    // set inside it.
    ScratchDirectory dir;
    fs::create_directories(dir.path() / "work");
    fs::create_directories(dir.path() / "catalogs");
    WorkingDirectory cwd(dir.path() / "work");
    CatalogFolder folder(dir.path() / "catalogs");

    // Found nowhere: the reader's own message, under the catalog's name.
    auto findings = checkCatalogFile(CatalogKind::Gear);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].file, "gear.Dat");
    // There is no line to point at when the file could not be opened, so the finding is about the
    // whole file.
    EXPECT_EQ(findings[0].line, 0);
    EXPECT_EQ(findings[0].severity, FindingSeverity::Error);
    Grid table(GearCatalogColumn::Count, 2, false, kCatalogNameColumn);
    // The reader has to throw for the same missing file. Its text is compared with the finding's,
    // so the check cannot drift to a message of its own; a normal return is reported as a failure.
    try {
        appendCatalogFile(table, CatalogKind::Gear);
        ADD_FAILURE() << "the reader found the file";
    } catch (const FileError& e) {
        EXPECT_EQ(findings[0].message, e.what());
    }

    // In the catalog folder: its full path; in the working directory, by another letter case: the
    // bare name it is opened by.
    put(dir.path() / "catalogs" / "gear.Dat", crlf(with(kRope, 1, "x")));
    findings = checkCatalogFile(CatalogKind::Gear);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].file, (dir.path() / "catalogs" / "gear.Dat").string());
    EXPECT_EQ(findings[0].line, 2);
    put(dir.path() / "work" / "GEAR.DAT", crlf(with(kRope, 2, "2-B")));
    findings = checkCatalogFile(CatalogKind::Gear);
    ASSERT_EQ(findings.size(), 1u);
    // The first 21 characters are exactly the name, line and severity; the message after them is
    // not compared.
    EXPECT_EQ(formatFinding(findings[0]).substr(0, 21), "GEAR.DAT:3: warning: ");

    // Not a plain file: the reader's message.
    fs::create_directories(dir.path() / "work" / "Advan.dat");
    // A folder bearing the catalog's name is found like a file but cannot be read as one.
    findings = checkCatalogFile(CatalogKind::Advantages);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].message.starts_with("File access denied: \"Advan.dat\"")) << findings[0].message;
}

TEST(CatalogCheckFile, WeaponsAreCheckedAgainstTheSkillCatalogWhenItCanBeRead)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    put(dir.path() / "Weapon.Dat",
        crlf(joined({kPistol, with(with(kPistol, 0, "Hunting Bow"), 1, "Archery")})));
    // "Archery" is in no skill list, yet without a readable Skills.Dat the skill check is left out
    // and not reported as a fault.
    EXPECT_TRUE(checkCatalogFile(CatalogKind::Weapons).empty());
    put(dir.path() / "Skills.Dat", crlf(kSkills));
    const auto findings = checkCatalogFile(CatalogKind::Weapons);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(formatFinding(findings[0]),
              "Weapon.Dat:12: warning: the skill \"Archery\" is not a skill of Skills.Dat");
}

TEST(CatalogCheck, FindingsReadAsOneSummaryAndAsFileAndLine)
{
    const auto finding = [](int line, FindingSeverity severity, const char* message) {
        return CatalogFinding{CatalogKind::Gear, "gear.Dat", line, line ? 1 : 0, severity, message};
    };
    const CatalogFinding warning = finding(3, FindingSeverity::Warning, "a warning");
    const CatalogFinding error = finding(10, FindingSeverity::Error, "an error");
    const CatalogFinding whole = finding(0, FindingSeverity::Error, "File not found");

    EXPECT_EQ(formatFinding(warning), "gear.Dat:3: warning: a warning");
    EXPECT_EQ(formatFinding(error), "gear.Dat:10: error: an error");
    EXPECT_EQ(formatFinding(whole), "gear.Dat: error: File not found");

    // Nothing found gives no text at all, not a count of zero.
    EXPECT_EQ(findingsSummary({}), "");
    // The first error is named, else the first warning; the dash is Windows-1252's.
    EXPECT_EQ(findingsSummary({warning, error, error}),
              "gear.Dat: 2 errors, 1 warning \x97 line 10: an error");
    EXPECT_EQ(findingsSummary({warning, warning}), "gear.Dat: 2 warnings \x97 line 3: a warning");
    // The singular is used for one, and the message follows the dash directly because there is no
    // line to name.
    EXPECT_EQ(findingsSummary({whole}), "gear.Dat: 1 error \x97 File not found");
}

} // namespace
} // namespace folio::test
