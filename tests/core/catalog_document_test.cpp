// A catalog edited as a document: what it opens is what the reader reads, what it saves the reader
// reads back as edited, every edit undoes and redoes exactly, and a refused or failed save leaves
// the file on disk as it was.
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/base/Grid.h"
#include "core/catalog/CatalogReader.h"
#include "core/persistence/CatalogDocument.h"

#include "CoreTestSupport.h"
#include "FaultyFileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace folio;
using namespace folio::test;

namespace {

using Record = CatalogDocument::Record;
using Records = std::vector<Record>;

// The records the catalog reader puts into its table from these bytes (sorted by name, or in
// file order for weapons, as the dialogs show them), each as long as the kind's record.
Records readBack(CatalogKind kind, std::string_view bytes)
{
    const CatalogDescriptor& d = catalogDescriptor(kind);
    Grid table(d.columns, 2, !d.titles.empty(), kCatalogNameColumn);
    readCatalogBytes(table, kind, bytes);
    Records out;
    for (int r = table.firstDataRow(); r < table.rowCount(); ++r) {
        const Grid::Row& row = table.row(r);
        if (!row[kCatalogNameColumn].empty())
            out.emplace_back(row.begin(), row.begin() + d.linesPerRecord);
    }
    return out;
}

// The document's records without the nameless ones, which the reader drops.
Records named(const Records& records)
{
    Records out;
    for (const Record& r : records)
        if (!r[kCatalogNameColumn].empty())
            out.push_back(r);
    return out;
}

Record weapon(const std::string& name, const std::string& cost = "10")
{
    return {name, "Blades", "d6", "1", "2", "3", "-", "1/A", cost, "A " + name + "."};
}

const Record kRope = {"Rope", "18", "1/A", "Hemp, 15 m."};
const Record kLamp = {"Lamp", "5", "2/B", "Burns oil."};
const Record kKnife = {"Knife", "12", "1/A", "A short blade."};

std::string fileOf(const Records& records)
{
    std::string out;
    for (const Record& r : records)
        out += crlf(r);
    return out;
}

} // namespace

// Every sample catalog opens unmodified as exactly its bytes and saves back byte for byte.
TEST(CatalogDocument, SampleCatalogsSaveBackByteForByte)
{
    ScratchDirectory dir;
    for (const CatalogDescriptor& d : kCatalogDescriptors) {
        SCOPED_TRACE(d.fileName);
        const std::string original = slurp(fs::path(FOLIO_EXAMPLES_DIR) / d.fileName);
        ASSERT_FALSE(original.empty());
        const std::string copy = (dir.path() / d.fileName).string();
        put(copy, original);

        CatalogDocument doc(d.kind);
        doc.openFile(systemFileSystem(), copy);
        EXPECT_EQ(doc.path(), copy);
        EXPECT_GT(doc.recordCount(), 10);
        EXPECT_EQ(doc.bytes(), original);
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(doc.firstUnwritable(), std::nullopt);

        put(copy, "something else");
        doc.save(systemFileSystem());
        EXPECT_EQ(slurp(copy), original);
    }
}

// Files not in the saved form open as the reader reads them, and what they save reads back the
// same: the document never changes what the program reads.
TEST(CatalogDocument, OpensWhatTheReaderReads)
{
    struct Case {
        const char* what;
        std::string bytes;
        Records records;
    };
    const Case cases[] = {
        {"a cut-short last record", fileOf({kRope}) + "Lamp\r\n5\r\n", {kRope, {"Lamp", "5", "", ""}}},
        {"no line end after the last line", fileOf({kRope, kLamp}).substr(0, 52), {kRope, kLamp}},
        {"a Ctrl-Z in the middle", fileOf({kRope}) + "\x1a" + fileOf({kLamp}), {kRope}},
        {"a Ctrl-Z inside a line",
         "Rope\r\n18\r\n1/A\r\nHemp\x1a, 15 m.\r\n",
         {{"Rope", "18", "1/A", "Hemp"}}},
        {"lines ended by CR alone", "Rope\r18\r1/A\rHemp, 15 m.\r", {kRope}},
        {"an LF alone belongs to its line",
         "Rope\r\n18\n\r\n1/A\r\n\nHemp\r\n",
         {{"Rope", "18\n", "1/A", "\nHemp"}}},
        {"a nameless record stays in its place",
         fileOf({kRope, {"", "1", "", "x"}, kLamp}),
         {kRope, {"", "1", "", "x"}, kLamp}},
        {"an empty file", "", {}},
        {"only a Ctrl-Z", "\x1a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogDocument doc(CatalogKind::Gear);
        doc.open("gear.Dat", c.bytes);
        EXPECT_EQ(doc.records(), c.records);
        EXPECT_EQ(readBack(CatalogKind::Gear, doc.bytes()), readBack(CatalogKind::Gear, c.bytes));
        EXPECT_FALSE(doc.isModified());
    }
}

// A script of edits on a weapon catalog (which the reader keeps in file order): after each the
// document holds the expected records, shows the expected rows, and its bytes read back as its
// named records; then every step is undone and redone in turn.
TEST(CatalogDocument, EditsUndoAndRedoAndReadBackAsEdited)
{
    const Record axe = weapon("Axe"), bow = weapon("Bow"), club = weapon("Club"), dirk = weapon("Dirk");
    Record sling(10);
    sling[WeaponColumn::Name] = "Sling";
    struct Step {
        const char* what;
        std::function<void(CatalogDocument&)> edit;
        Records after;
        std::vector<int> shown;
    };
    const std::vector<Step> script = {
        {"set a cost",
         [](auto& d) { d.setField(1, WeaponColumn::Cost, "55"); },
         {axe, weapon("Bow", "55"), club, dirk},
         {1}},
        {"insert an empty record at the top",
         [](auto& d) { d.insertRecord(0, d.emptyRecord()); },
         {Record(10), axe, weapon("Bow", "55"), club, dirk},
         {0}},
        {"name it",
         [](auto& d) { d.setField(0, WeaponColumn::Name, "Sling"); },
         {sling, axe, weapon("Bow", "55"), club, dirk},
         {0}},
        {"insert a copy at the end",
         [](auto& d) { d.insertRecord(d.recordCount(), d.records()[2]); },
         {sling, axe, weapon("Bow", "55"), club, dirk, weapon("Bow", "55")},
         {5}},
        {"remove two rows named out of order and twice",
         [](auto& d) {
             d.removeRecords({3, 0, 3});
         },
         {axe, weapon("Bow", "55"), dirk, weapon("Bow", "55")},
         {}},
        {"move two rows apart down",
         [](auto& d) {
             d.moveRecords({0, 2}, 1);
         },
         {weapon("Bow", "55"), axe, weapon("Bow", "55"), dirk},
         {1, 3}},
        {"move the last row up",
         [](auto& d) { d.moveRecords({3}, -1); },
         {weapon("Bow", "55"), axe, dirk, weapon("Bow", "55")},
         {2}},
        {"set a skill in the copy",
         [](auto& d) { d.setField(3, WeaponColumn::Skill, "Bows"); },
         {weapon("Bow", "55"), axe, dirk, {"Bow", "Bows", "d6", "1", "2", "3", "-", "1/A", "55", "A Bow."}},
         {3}},
    };

    CatalogDocument doc(CatalogKind::Weapons);
    doc.open("Weapon.Dat", fileOf({axe, bow, club, dirk}));
    std::vector<Records> states = {doc.records()};
    for (const Step& s : script) {
        SCOPED_TRACE(s.what);
        s.edit(doc);
        EXPECT_EQ(doc.records(), s.after);
        EXPECT_EQ(doc.changedRows(), s.shown);
        EXPECT_EQ(readBack(CatalogKind::Weapons, doc.bytes()), named(doc.records()));
        EXPECT_TRUE(doc.isModified());
        states.push_back(doc.records());
    }
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            SCOPED_TRACE("undo " + std::string(script[i - 1].what));
            ASSERT_TRUE(doc.canUndo());
            doc.undo();
            EXPECT_EQ(doc.records(), states[i - 1]);
        }
        EXPECT_FALSE(doc.canUndo());
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(readBack(CatalogKind::Weapons, doc.bytes()), (Records{axe, bow, club, dirk}));
        for (std::size_t i = 1; i < states.size(); ++i) {
            SCOPED_TRACE("redo " + std::string(script[i - 1].what));
            ASSERT_TRUE(doc.canRedo());
            doc.redo();
            EXPECT_EQ(doc.records(), states[i]);
        }
        EXPECT_FALSE(doc.canRedo());
    }

    // A new edit after undoing drops what could be redone.
    doc.undo();
    doc.undo();
    doc.removeRecords({0});
    EXPECT_FALSE(doc.canRedo());
    doc.undo();
    EXPECT_EQ(doc.records(), states[states.size() - 3]);
}

// Moving rows: each by the same step, the set in its order, the others closing up in theirs.
TEST(CatalogDocument, MovesRowsKeepingBothOrders)
{
    struct Case {
        std::vector<int> rows;
        int by;
        const char* after; // the names, one letter each
    };
    const Case cases[] = {
        {{1}, 1, "ACBDE"},  {{1, 2}, -1, "BCADE"}, {{0, 2}, 1, "BADCE"}, {{2, 0}, 2, "BDAEC"},
        {{4}, -4, "EABCD"}, {{0, 4}, -1, "ABCDE"}, {{3, 4}, 1, "ABCDE"}, {{1}, 0, "ABCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("to ") + c.after);
        CatalogDocument doc(CatalogKind::Skills);
        doc.open("Skills.Dat", crlf({"A", "", "", "B", "", "", "C", "", "", "D", "", "", "E", "", ""}));
        const Records before = doc.records();
        doc.moveRecords(c.rows, c.by);
        std::string names;
        for (const Record& r : doc.records())
            names += r[0];
        EXPECT_EQ(names, c.after);
        EXPECT_EQ(doc.canUndo(), names != "ABCDE");
        doc.undo();
        EXPECT_EQ(doc.records(), before);
    }
}

// Large selections in a catalog far larger than real ones: every third row removed and every
// other row moved, each undone to the very table it started from.
TEST(CatalogDocument, LargeSelectionsUndoExactly)
{
    Records records;
    for (int i = 0; i < 10000; ++i)
        records.push_back({"Skill " + std::to_string(i), "About " + std::to_string(i), "Mental"});
    CatalogDocument doc(CatalogKind::Skills);
    doc.open("Skills.Dat", fileOf(records));

    std::vector<int> thirds, evens;
    for (int i = 9999; i >= 0; --i) {
        if (i % 3 == 0)
            thirds.push_back(i);
        if (i % 2 == 0)
            evens.push_back(i);
    }
    doc.removeRecords(thirds);
    ASSERT_EQ(doc.recordCount(), 6666);
    EXPECT_EQ(doc.field(0, 0), "Skill 1");
    EXPECT_EQ(doc.field(6665, 0), "Skill 9998");
    doc.undo();
    EXPECT_EQ(doc.records(), records);

    doc.moveRecords(evens, 1); // each even row swaps with the odd one after it
    EXPECT_EQ(doc.field(0, 0), "Skill 1");
    EXPECT_EQ(doc.field(1, 0), "Skill 0");
    EXPECT_EQ(doc.field(9999, 0), "Skill 9998");
    doc.undo();
    EXPECT_EQ(doc.records(), records);
}

// The changed mark follows the file: edits undone back to the saved state leave nothing unsaved;
// an edit that changes nothing is no step; a state replaced after an undo cannot be reached again.
TEST(CatalogDocument, ModifiedFollowsTheSavedState)
{
    ScratchDirectory dir;
    const std::string path = (dir.path() / "gear.Dat").string();
    CatalogDocument doc(CatalogKind::Gear);
    doc.open(path, fileOf({kRope, kLamp}));

    doc.setField(0, GearCatalogColumn::Cost, "18"); // the value it has
    doc.removeRecords({});
    doc.moveRecords({0}, -1); // would leave the table
    doc.moveRecords({1}, 0);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());

    doc.setField(0, GearCatalogColumn::Cost, "20");
    doc.saveAs(systemFileSystem(), path);
    EXPECT_FALSE(doc.isModified());
    doc.setField(1, GearCatalogColumn::Cost, "6");
    EXPECT_TRUE(doc.isModified());
    doc.undo();
    EXPECT_FALSE(doc.isModified());
    doc.undo();
    EXPECT_TRUE(doc.isModified()); // the file holds the cost 20
    doc.redo();
    EXPECT_FALSE(doc.isModified());

    doc.undo();
    doc.setField(0, GearCatalogColumn::Cost, "20"); // the saved value, by another way
    EXPECT_TRUE(doc.isModified());
    doc.undo();
    EXPECT_TRUE(doc.isModified());

    doc.startNew((dir.path() / "new" / "gear.Dat").string());
    EXPECT_EQ(doc.recordCount(), 0);
    EXPECT_FALSE(doc.isModified());
    EXPECT_FALSE(doc.canUndo());
}

// A field the file cannot hold as one line is refused before anything is written, by a message
// that names the file, the record and the field.
TEST(CatalogDocument, RefusesAFieldTheFileCannotHold)
{
    struct Case {
        std::vector<std::pair<int, std::string>> edits; // of the lamp's record
        int field;
        const char* reason;
        const char* record; // as the message names it
    };
    const Case cases[] = {
        {{{GearCatalogColumn::Description, "Burns\r\noil."}},
         GearCatalogColumn::Description,
         "holds a line break",
         "record 2 (\"Lamp\")"},
        {{{GearCatalogColumn::Description, "Burns\noil."}},
         GearCatalogColumn::Description,
         "holds a line break",
         "record 2 (\"Lamp\")"},
        {{{GearCatalogColumn::Cost, "5\r"}},
         GearCatalogColumn::Cost,
         "holds a line break",
         "record 2 (\"Lamp\")"},
        {{{GearCatalogColumn::Description, "Burns oil.\x1a"}},
         GearCatalogColumn::Description,
         "holds a Ctrl-Z",
         "record 2 (\"Lamp\")"},
        {{{GearCatalogColumn::Name, "Lamp\nOil"}},
         GearCatalogColumn::Name,
         "holds a line break",
         "record 2 (\"Lamp...\")"},
        {{{GearCatalogColumn::Name, ""}, {GearCatalogColumn::Availability, "2/B\r\n"}},
         GearCatalogColumn::Availability,
         "holds a line break",
         "record 2 (without a name)"},
    };
    ScratchDirectory dir;
    const std::string path = (dir.path() / "gear.Dat").string();
    const std::string old = fileOf({kRope, kLamp, kKnife});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record + std::string(" ") + c.reason);
        put(path, old);
        CatalogDocument doc(CatalogKind::Gear);
        doc.openFile(systemFileSystem(), path);
        for (const auto& [field, value] : c.edits)
            doc.setField(1, field, value);
        const auto bad = doc.firstUnwritable();
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->record, 1);
        EXPECT_EQ(bad->field, c.field);
        EXPECT_EQ(bad->reason, c.reason);
        using Save = void (*)(CatalogDocument&, const std::string&);
        const Save saves[] = {
            [](CatalogDocument& d, const std::string&) { d.save(systemFileSystem()); },
            [](CatalogDocument& d, const std::string& p) { d.saveAs(systemFileSystem(), p + ".new"); }};
        for (const Save save : saves) {
            try {
                save(doc, path);
                ADD_FAILURE() << "saved";
            } catch (const CatalogEditError& e) {
                const std::string message = e.what();
                const std::string title = CatalogDocument::fieldTitle(CatalogKind::Gear, c.field);
                EXPECT_NE(message.find('"' + path), std::string::npos) << message;
                EXPECT_NE(message.find(c.record), std::string::npos) << message;
                EXPECT_NE(message.find('"' + title + '"'), std::string::npos) << message;
                EXPECT_NE(message.find(c.reason), std::string::npos) << message;
                EXPECT_EQ(message.find_first_of("\r\n\x1a"), std::string::npos) << message;
            }
        }
        EXPECT_EQ(slurp(path), old);
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"gear.Dat"});
        EXPECT_TRUE(doc.isModified());
        EXPECT_EQ(doc.path(), path);
    }
}

// A save that fails at any call of the file system leaves the old file byte for byte, and the
// document modified and still of its file; the next save that works writes it.
TEST(CatalogDocument, AFailedSaveLeavesTheOldFile)
{
    ScratchDirectory dir;
    const std::string path = (dir.path() / "gear.Dat").string();
    const std::string old = fileOf({kRope, kLamp, kKnife});
    put(path, old);
    CatalogDocument doc(CatalogKind::Gear);
    doc.openFile(systemFileSystem(), path);
    doc.setField(0, GearCatalogColumn::Description, std::string(300, 'x'));
    doc.removeRecords({2});
    const std::string edited = doc.bytes();

    FaultyFileSystem probe;
    CatalogDocument copy = doc;
    put(path + ".probe", old);
    copy.saveAs(probe, path + ".probe");
    fs::remove(path + ".probe");
    ASSERT_GT(probe.calls, 5); // several writes among them

    for (int at = 0; at < probe.calls; ++at) {
        SCOPED_TRACE("call " + std::to_string(at));
        FaultyFileSystem faulty;
        faulty.failAt = at;
        EXPECT_THROW(doc.save(faulty), FileError);
        EXPECT_EQ(slurp(path), old);
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"gear.Dat"});
        EXPECT_TRUE(doc.isModified());
        EXPECT_EQ(doc.path(), path);
    }
    FaultyFileSystem faulty;
    faulty.failAt = 0;
    EXPECT_THROW(doc.saveAs(faulty, path + ".new"), FileError);
    EXPECT_EQ(doc.path(), path);
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"gear.Dat"});

    doc.save(systemFileSystem());
    EXPECT_EQ(slurp(path), edited);
    EXPECT_FALSE(doc.isModified());
}

// A file that cannot be read is named in the error and leaves the document as it was.
TEST(CatalogDocument, AnUnreadableFileNamesItself)
{
    ScratchDirectory dir;
    CatalogDocument doc(CatalogKind::Gear);
    doc.open("gear.Dat", fileOf({kRope}));
    doc.setField(0, GearCatalogColumn::Cost, "19");
    const std::string missing = (dir.path() / "nowhere.Dat").string();
    try {
        doc.openFile(systemFileSystem(), missing);
        ADD_FAILURE() << "opened";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "File not found: \"" + missing + "\"");
    }
    EXPECT_EQ(doc.path(), "gear.Dat");
    EXPECT_EQ(doc.field(0, GearCatalogColumn::Cost), "19");
    EXPECT_TRUE(doc.canUndo());
}

// The check's findings of a file one line short stand, through placeOfLine, on the very field
// that holds the line they are about: where the player sees the shift in the table.
TEST(CatalogDocument, FindingsStandOnTheirFields)
{
    std::string bytes = fileOf({kRope, kLamp, kKnife, {"Tent", "40", "2/B", "Sleeps two."}});
    bytes.erase(bytes.find("5\r\n2/B"), 3); // the lamp's cost, line 6
    CatalogDocument doc(CatalogKind::Gear);
    doc.open("/cat/gear.Dat", bytes);
    ASSERT_EQ(doc.field(1, GearCatalogColumn::Cost), "2/B");

    const auto findings = doc.findings();
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].line, 6);
    EXPECT_NE(findings[0].message.find("missing between lines 5 and 6"), std::string::npos);
    const std::string saved = doc.bytes();
    for (const CatalogFinding& f : findings) {
        SCOPED_TRACE(formatFinding(f));
        EXPECT_EQ(f.file, "/cat/gear.Dat");
        const auto [record, field] = CatalogDocument::placeOfLine(CatalogKind::Gear, f.line);
        EXPECT_EQ(record + 1, f.record);
        // The finding's line of the saved bytes is the field's value.
        std::string_view rest = saved;
        for (int l = 1; l < f.line; ++l)
            rest.remove_prefix(rest.find("\r\n") + 2);
        EXPECT_EQ(doc.field(record, field), rest.substr(0, rest.find("\r\n")));
    }
    EXPECT_EQ(CatalogDocument::placeOfLine(CatalogKind::Weapons, 0), std::make_pair(-1, -1));

    // A finding follows an edit to its field.
    doc.open("", fileOf({kRope, kLamp}));
    EXPECT_TRUE(doc.findings().empty());
    doc.setField(1, GearCatalogColumn::Availability, "9/Z");
    const auto after = doc.findings();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].file, "gear.Dat");
    EXPECT_EQ(CatalogDocument::placeOfLine(CatalogKind::Gear, after[0].line),
              std::make_pair(1, GearCatalogColumn::Availability));
}
