/*
 * Runs the catalog reader against fixture folders, scratch folders and byte strings, and checks
 * the tables, error messages and progress calls that result. Three ways of reading run through the
 * tests: appending adds a file's records to what the table holds, loading clears the table before
 * it looks for the file, and reloading opens the file first, so a failure to open leaves the old
 * rows. Catalogs are found by bare name from the working directory, so the tests that read files
 * enter their folder before the first read. The later tests cover observers, the order in which
 * folders are searched, and repeated reads, which must end like a read into a fresh table.
 */
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Catalogs.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace folio;
using namespace folio::test;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(FOLIO_TEST_DATA_DIR) / "catalogs";

// Gear records in other than name order, so a read sorts them and drives the progress display.
const std::string kGear = "Tent\r\n40\r\n1/B\r\nTwo-person tent\r\n"
                          "Lamp\r\n12\r\n1/A\r\nA hand lamp\r\n"
                          "Rope\r\n15\r\n1/A\r\nBraided rope\r\n";

} // namespace

// The line count tells the reader where the next record begins, so a wrong one shifts every later
// field. It need not match the table's width: a skill record has 3 lines, while the skill table
// has 4 columns.
TEST(CatalogReader, LayoutsAndFileNames)
{
    EXPECT_STREQ(catalogDescriptor(CatalogKind::Advantages).fileName, "Advan.dat");
    EXPECT_STREQ(catalogDescriptor(CatalogKind::Gear).fileName, "gear.Dat");
    EXPECT_STREQ(catalogDescriptor(CatalogKind::Weapons).fileName, "Weapon.Dat");
    EXPECT_STREQ(catalogDescriptor(CatalogKind::Skills).fileName, "Skills.Dat");
    EXPECT_EQ(catalogDescriptor(CatalogKind::Advantages).linesPerRecord, 3);
    EXPECT_EQ(catalogDescriptor(CatalogKind::Gear).linesPerRecord, 4);
    EXPECT_EQ(catalogDescriptor(CatalogKind::Weapons).linesPerRecord, 10);
    EXPECT_EQ(catalogDescriptor(CatalogKind::Skills).linesPerRecord, 3);
}

// Byte order puts capitals before small letters: 'B' is 0x42 and 'a' is 0x61, so "Banana" comes
// before "apple". Columns 1 and 2 are checked too, because a sort that moved names alone would
// leave fields with the wrong record.
TEST(CatalogReader, SortsNamesByteByByteWithTheirFields)
{
    WorkingDirectory cwd(kFixtures / "sorted");
    Catalogs c;
    CountingProgress progress;
    loadCatalog(c.advantages, CatalogKind::Advantages, &progress);
    EXPECT_EQ(column(c.advantages, 0), (Names{"Banana", "apple", "cherry"}));
    EXPECT_EQ(column(c.advantages, 1), (Names{"Long fruit", "Round fruit", "Small red fruit"}));
    EXPECT_EQ(column(c.advantages, 2), (Names{"2", "1", "3"}));
    EXPECT_EQ(progress.resets, 1);
    EXPECT_GT(progress.value, 0);
}

// A cleared and loaded table has at least two rows here: one record gives 2 rows, as does an empty
// file, while the three records of the sorted fixture give exactly 3.
TEST(CatalogReader, OneRecordIsFollowedByAnEmptyRow)
{
    WorkingDirectory cwd(kFixtures / "single");
    Catalogs c;
    loadCatalog(c.gear, CatalogKind::Gear);
    ASSERT_EQ(c.gear.rowCount(), 2);
    EXPECT_EQ(c.gear.row(0), (Grid::Row{"Rope, 20 m", "15", "1/A", "Braided climbing rope"}));
    EXPECT_EQ(c.gear.row(1), (Grid::Row{"", "", "", ""}));
}

TEST(CatalogReader, EmptyFilesGiveEmptyTables)
{
    WorkingDirectory cwd(kFixtures / "empty");
    Catalogs c;
    for (CatalogKind kind : {CatalogKind::Advantages, CatalogKind::Gear, CatalogKind::Skills}) {
        Grid& t = catalogTable(c, kind);
        // The row put in beforehand shows that loading clears the table even when the file brings
        // no records to replace it.
        t.append({"left over"});
        loadCatalog(t, kind);
        ASSERT_EQ(t.rowCount(), 2);
        EXPECT_TRUE(t.cell(0, 0).empty());
        EXPECT_TRUE(t.cell(0, 1).empty());
    }
    // The steps of a weapon load done by hand. The titles must be written between clearing and
    // appending: clearing later would remove them, and the records belong below row 0.
    clearTable(c.weapons);
    writeWeaponTitles(c.weapons);
    appendCatalogFile(c.weapons, CatalogKind::Weapons);
    ASSERT_EQ(c.weapons.rowCount(), 2);
    EXPECT_EQ(c.weapons.cell(0, 0), "Weapon");
    EXPECT_EQ(c.weapons.cell(9, 0), "Disc");
    // The title row does not count as content, so a table with titles and one blank row is still
    // empty.
    EXPECT_TRUE(c.weapons.isEmpty());
}

// Without a carriage return no line ends, so the whole file becomes the name of a single record
// and its other three fields stay blank.
TEST(CatalogReader, LineFeedAloneIsPartOfTheField)
{
    WorkingDirectory cwd(kFixtures / "lf-only");
    Catalogs c;
    loadCatalog(c.gear, CatalogKind::Gear);
    ASSERT_EQ(c.gear.rowCount(), 2);
    EXPECT_EQ(c.gear.row(0), (Grid::Row{"Lamp\n12\n1/A\nA hand lamp\n", "", "", ""}));
}

// The last field ends at the end of the file and still counts. The fourth skill column has no line
// in the file and stays blank.
TEST(CatalogReader, CarriageReturnAloneEndsALineAndTheLastLineNeedsNoBreak)
{
    WorkingDirectory cwd(kFixtures / "cr-only");
    Catalogs c;
    loadCatalog(c.skills, CatalogKind::Skills);
    ASSERT_EQ(c.skills.rowCount(), 2);
    EXPECT_EQ(c.skills.row(0), (Grid::Row{"Cooking", "Field meals", "Mental", ""}));
    EXPECT_EQ(c.skills.row(1), (Grid::Row{"Swimming", "Crossing water", "Athletic", ""}));
}

TEST(CatalogReader, CtrlZEndsTheFile)
{
    WorkingDirectory cwd(kFixtures / "ctrl-z");
    Catalogs c;
    loadCatalog(c.advantages, CatalogKind::Advantages);
    EXPECT_EQ(column(c.advantages, 0), (Names{"Alert", "Calm"}));
    // The last field before the mark comes out as "1" alone, so the mark itself is not taken into
    // the field.
    EXPECT_EQ(c.advantages.cell(2, 1), "1");
}

// The second weapon stops after its fourth line, yet its row is kept and the remaining six fields
// are blank. The field of two blanks shows that fields are not trimmed. "Zephyr Pistol" before
// "Anvil Maul" shows that weapons are not sorted by name.
TEST(CatalogReader, CutShortRecordKeepsItsFieldsAndWeaponsKeepFileOrder)
{
    WorkingDirectory cwd(kFixtures / "cut-short");
    Catalogs c;
    clearTable(c.weapons);
    writeWeaponTitles(c.weapons);
    appendCatalogFile(c.weapons, CatalogKind::Weapons);
    ASSERT_EQ(c.weapons.rowCount(), 3);
    EXPECT_EQ(c.weapons.cell(0, 0), "Weapon");
    EXPECT_EQ(c.weapons.row(1), (Grid::Row{"Zephyr Pistol", "Small Arms", "2d6", "5", "10", "20", "12", "2/B",
                                           "300", "Light sidearm"}));
    EXPECT_EQ(c.weapons.row(2), (Grid::Row{"Anvil Maul", "Blade", "3d6", "  ", "", "", "", "", "", ""}));
}

// Only a name of length zero drops a record. Three blanks are a name like any other and sort
// first, since a blank (0x20) comes before 'Z' (0x5A).
TEST(CatalogReader, NameOfBlanksIsKeptAndEmptyNameIsDropped)
{
    WorkingDirectory cwd(kFixtures / "blank-name");
    Catalogs c;
    loadCatalog(c.advantages, CatalogKind::Advantages);
    EXPECT_EQ(column(c.advantages, 0), (Names{"   ", "Zeal"}));
    EXPECT_EQ(c.advantages.cell(1, 1), "Eager");
}

TEST(CatalogReader, GrowthRuleWritesARecordIntoTheFirstRowWithoutAName)
{
    // The second record has no name: the third record overwrites its row, and the rows added
    // by the growth rule stay empty until the clean-up.
    Grid t{3, 2, false, 0};
    // A goes into row 0 and the nameless record into row 1. Row 1 still has no name, so B goes
    // there as well. B's third line is absent at the end of the input and is written as an empty
    // field, which replaces the "y" left by the nameless record. The result 3 counts the nameless
    // record too.
    const int records = appendCatalogRecords(t, "A\r\n1\r\nx\r\n\r\n2\r\ny\r\nB\r\n3\r\n", 3);
    EXPECT_EQ(records, 3);
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.row(0), (Grid::Row{"A", "1", "x"}));
    EXPECT_EQ(t.row(1), (Grid::Row{"B", "3", ""}));
    EXPECT_EQ(t.row(2), (Grid::Row{"", "", ""}));
    EXPECT_EQ(t.row(3), (Grid::Row{"", "", ""}));
}

TEST(CatalogReader, ReadingWithoutClearingAddsACopyAndReloadingReplaces)
{
    WorkingDirectory cwd(kFixtures / "sorted");
    Catalogs c;
    // At program start a hidden table has one empty row: no empty row follows the records.
    appendCatalogFile(c.advantages, CatalogKind::Advantages);
    EXPECT_EQ(column(c.advantages, 0), (Names{"Banana", "apple", "cherry"}));
    appendCatalogFile(c.advantages, CatalogKind::Advantages);
    // Each append sorts the whole table, not just the new records, so the two copies end up side
    // by side instead of one after the other.
    EXPECT_EQ(column(c.advantages, 0), (Names{"Banana", "Banana", "apple", "apple", "cherry", "cherry"}));
    reloadCatalog(c, CatalogKind::Advantages);
    EXPECT_EQ(column(c.advantages, 0), (Names{"Banana", "apple", "cherry"}));
}

// Two reloads in a row must leave one title row. If clearing kept the old titles as data, or the
// reload did not write them again, the first column would show "Weapon" twice or not at all.
TEST(CatalogReader, ReloadingTheWeaponCatalogKeepsItsTitles)
{
    WorkingDirectory cwd(kFixtures / "cut-short");
    Catalogs c;
    reloadCatalog(c, CatalogKind::Weapons);
    reloadCatalog(c, CatalogKind::Weapons);
    EXPECT_EQ(column(c.weapons, 0), (Names{"Weapon", "Zephyr Pistol", "Anvil Maul"}));
}

TEST(CatalogReader, MissingFile)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    Catalogs c;
    c.gear.append({"Kept", "1", "1/A", "d"});
    // Reading without clearing and reading again leave the table as it was.
    for (auto read : {+[](Catalogs& k) { appendCatalogFile(k.gear, CatalogKind::Gear); },
                      +[](Catalogs& k) { reloadCatalog(k, CatalogKind::Gear); },
                      +[](Catalogs& k) { reloadAllCatalogs(k); }}) {
        try {
            read(c);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            // Only the start is compared, because the message goes on with the file name and the
            // folders searched.
            EXPECT_TRUE(std::string_view(e.what()).starts_with("File not found: ")) << e.what();
        }
        EXPECT_EQ(column(c.gear, 0), (Names{"Kept"}));
    }
    // Loading clears first: the table is left empty.
    EXPECT_THROW(loadCatalog(c.gear, CatalogKind::Gear), FileError);
    EXPECT_EQ(c.gear.rowCount(), 2);
    EXPECT_TRUE(c.gear.isEmpty());
}

// Only a plain file of at most kMaxCatalogBytes is read: a pipe is not waited on, a device is
// not read without end, a file too large is named with its size. The table is left as a missing
// file leaves it.
TEST(CatalogReader, OnlyPlainFilesWithinTheLimitAreRead)
{
    using Make = void (*)(const fs::path& file);
    // Each case creates something named gear.Dat and gives the start of the expected message. The
    // functions return void because ASSERT_EQ, used for the pipe, can only return from a void
    // function.
    const struct {
        const char* name;
        Make make;
        std::string error;
    } cases[] = {
        {"directory", [](const fs::path& f) { fs::create_directory(f); }, "File access denied"},
        {"named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "File access denied"},
        {"link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "File access denied"},
        {"larger than the limit",
         [](const fs::path& f) {
             put(f, "");
             // One byte over the limit: 64 * 1024 * 1024 + 1 = 67108865, the figure in the
             // message. Resizing saves building that many bytes in memory.
             fs::resize_file(f, kMaxCatalogBytes + 1);
         },
         "The catalog file gear.Dat holds 67108865 bytes, more than a catalog file may hold (64 MiB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        WorkingDirectory cwd(dir.path());
        c.make(dir.path() / "gear.Dat");
        Catalogs k;
        k.gear.append({"Kept", "1", "1/A", "d"});
        // Appending and reloading both refuse the file before they touch the table, so the same
        // catalogs serve for both. Loading has to come after this loop, since it empties the table
        // first.
        for (auto read : {+[](Catalogs& t) { appendCatalogFile(t.gear, CatalogKind::Gear); },
                          +[](Catalogs& t) { reloadCatalog(t, CatalogKind::Gear); }}) {
            try {
                read(k);
                ADD_FAILURE() << "no error";
            } catch (const FileError& e) {
                EXPECT_TRUE(std::string_view(e.what()).starts_with(c.error)) << e.what();
            }
            EXPECT_EQ(column(k.gear, 0), (Names{"Kept"}));
        }
        EXPECT_THROW(loadCatalog(k, CatalogKind::Gear), FileError);
        EXPECT_EQ(k.gear.rowCount(), 2);
        EXPECT_TRUE(k.gear.isEmpty());
    }
}

// Together with the case of one byte more, this fixes the limit as inclusive.
TEST(CatalogReader, AFileOfExactlyTheLimitIsRead)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    std::string bytes = "Lamp\r\n12\r\n1/A\r\nA hand lamp\r\n";
    // Filling up with Ctrl-Z brings the file to full size without adding records, because reading
    // stops at the first one. The table therefore holds just the lamp and the blank second row.
    bytes.resize(kMaxCatalogBytes, '\x1a');
    dir.write("gear.Dat", bytes);
    Catalogs c;
    loadCatalog(c, CatalogKind::Gear);
    EXPECT_EQ(column(c.gear, 0), (Names{"Lamp", ""}));
}

// A file that opens but fails to read: reading again has emptied the table (the weapon table
// keeps its titles) and reports the error.
TEST(CatalogReader, AFailureWhileReadingIsReported)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    // On Linux this file opens as a plain file, but reading at offset 0 fails with error 5 (EIO),
    // as no memory is mapped there. The failure thus comes after the checks on the kind of file,
    // at a point where the reload has already emptied the table.
    fs::create_symlink("/proc/self/mem", dir.path() / "Weapon.Dat");
    Catalogs c;
    // This row must be gone afterwards, unlike in the tests where the file cannot be opened at
    // all.
    c.weapons.append({"Kept"});
    try {
        reloadCatalog(c, CatalogKind::Weapons);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "I/O error 5: \"Weapon.Dat\" (in " + fs::current_path().string() + ")");
    }
    EXPECT_EQ(column(c.weapons, 0), (Names{"Weapon", ""}));
}

TEST(CatalogReader, TheCatalogsReadThroughTheirFileSystem)
{
    // A file system that holds other bytes for every file than the disk does.
    struct Served : PosixFileSystem {
        // Answers every path with the same gear records and notes the path. The limit is ignored;
        // everything else is inherited and still works on the disk.
        ReadResult readFileKeepingPart(const std::string& path, std::uintmax_t) override
        {
            paths.push_back(path);
            return {.size = kGear.size(), .bytes = kGear};
        }
        // The object is declared before the catalogs, which keep only a pointer to it, so it
        // outlives them.
        Names paths;
    } served;
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    // The file on disk holds a different record, so a read that bypassed the given file system
    // would show "On disk" in the table.
    put(dir.path() / "gear.Dat", "On disk\r\n1\r\n1/A\r\nNot read\r\n");
    Catalogs c;
    c.fileSystem = &served;
    loadCatalog(c, CatalogKind::Gear);
    EXPECT_EQ(dataColumn(c.gear, 0), (Names{"Lamp", "Rope", "Tent"}));
    reloadCatalog(c, CatalogKind::Gear);
    EXPECT_EQ(dataColumn(c.gear, 0), (Names{"Lamp", "Rope", "Tent"}));
    // The file is read both times, although its bytes did not change: an unchanged file spares
    // filling the table, not the read. The path is the bare name because the file lies in the
    // working directory.
    EXPECT_EQ(served.paths, (Names{"gear.Dat", "gear.Dat"}));
}

TEST(CatalogReader, ReloadAllStopsAtTheFirstMissingCatalog)
{
    ScratchDirectory dir;
    dir.write("Advan.dat", "Alert\r\nd\r\n2\r\n");
    // The skill file exists and is valid, so the empty skill table below can only mean that the
    // reload stopped at the absent gear file before it got there.
    dir.write("Skills.Dat", "Cooking\r\nd\r\nMental\r\n");
    WorkingDirectory cwd(dir.path());
    Catalogs c;
    EXPECT_THROW(reloadAllCatalogs(c), FileError);
    EXPECT_EQ(c.advantages.cell(0, 0), "Alert");
    EXPECT_TRUE(c.skills.isEmpty());
}

// The views of a table learn of every read of it from the catalogs, a failed read too (it may
// have emptied the table): once per table, when the outermost change ends.
TEST(CatalogObservers, HearOfEveryReadOnceWhenTheOutermostChangeEnds)
{
    using K = CatalogKind;
    ScratchDirectory dir;
    dir.write("Advan.dat", "Alert\r\nd\r\n2\r\n");
    WorkingDirectory cwd(dir.path());
    Catalogs c;
    std::vector<K> heard;
    c.addObserver([&](K kind) { heard.push_back(kind); });

    loadCatalog(c, K::Advantages);
    EXPECT_THROW(loadCatalog(c, K::Gear), FileError);   // emptied
    EXPECT_THROW(reloadCatalog(c, K::Gear), FileError); // left as it was
    EXPECT_THROW(reloadAllCatalogs(c), FileError);      // the gear stops it: no weapons, no skills
    // The first three calls report one table each. The reload of all catalogs is one outer change:
    // it reports the advantages it read and the gear that failed, and nothing for the two tables
    // it never reached.
    EXPECT_EQ(heard, (std::vector<K>{K::Advantages, K::Gear, K::Gear, K::Advantages, K::Gear}));

    heard.clear();
    {
        // Holds back all reports until the end of the block and marks the weapon table as changed
        // itself, although no weapon file is read.
        const Catalogs::Change sort(c, K::Weapons);
        loadCatalog(c, K::Advantages);
        EXPECT_THROW(loadCatalog(c, K::Skills), FileError);
        loadCatalog(c, K::Advantages);
        EXPECT_TRUE(heard.empty());
    }
    // Advantages were loaded twice but are reported once. The order is that of the catalog kinds,
    // not of the changes: the weapons were marked first and still come second. The failed skill
    // load is reported too.
    EXPECT_EQ(heard, (std::vector<K>{K::Advantages, K::Weapons, K::Skills}));
}

TEST(CatalogReader, FileNameInOtherLetterCaseIsFound)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    dir.write("gear.dat", "Lamp\r\n12\r\n1/A\r\nA hand lamp\r\n");
    Catalogs c;
    loadCatalog(c.gear, CatalogKind::Gear);
    EXPECT_EQ(c.gear.cell(0, 0), "Lamp");

    // The exact name wins.
    dir.write("gear.Dat", "Rope\r\n15\r\n1/A\r\nBraided rope\r\n");
    loadCatalog(c.gear, CatalogKind::Gear);
    // Both spellings are in the folder now, so this result comes from the preference for the exact
    // name, not from a lack of choice.
    EXPECT_EQ(column(c.gear, 0), (Names{"Rope", ""}));

    // Among other spellings, the first in byte order.
    fs::remove(dir.path() / "gear.Dat");
    dir.write("GEAR.DAT", "Tent\r\n40\r\n1/B\r\nTwo-person tent\r\n");
    // "gear.dat" is still there as well. 'G' (0x47) comes before 'g' (0x67), so the capital
    // spelling is chosen.
    EXPECT_EQ(resolveCatalogFile("gear.Dat"), "GEAR.DAT");
    loadCatalog(c.gear, CatalogKind::Gear);
    EXPECT_EQ(c.gear.cell(0, 0), "Tent");
}

// The catalog folders of the program, set for the scope.
class CatalogFolders {
public:
    // The two folders are settings of the whole process, not of a catalogs object, so they affect
    // every lookup until this object goes.
    CatalogFolders(const fs::path& catalogs, const fs::path& installed)
    {
        setCatalogFolder(catalogs.string());
        setInstalledCatalogFolder(installed.string());
    }
    // Clears the settings rather than restoring earlier ones, so two of these objects should not
    // be nested: the end of the inner one would also undo the outer one. Tests that expect unset
    // folders depend on this.
    ~CatalogFolders()
    {
        setCatalogFolder("");
        setInstalledCatalogFolder("");
    }
    // A copy would clear the folders when it is destroyed, while the original is still in scope.
    CatalogFolders(const CatalogFolders&) = delete;
    CatalogFolders& operator=(const CatalogFolders&) = delete;
};

// The working directory first, then the catalog folder, then the installed catalogs; in each
// folder the letter-case rule; every message names the file and where it was looked for.
TEST(CatalogReader, SearchOrderOfTheCatalogFolders)
{
    ScratchDirectory dir;
    const fs::path work = dir.path() / "chars", catalogs = dir.path() / "kolossar",
                   installed = dir.path() / "share";
    for (const auto& folder : {work, catalogs, installed})
        fs::create_directories(folder);
    const std::string gear = "Lamp\r\n12\r\n1/A\r\nA hand lamp\r\n";
    WorkingDirectory cwd(work);
    CatalogFolders folders(catalogs, installed);
    const std::string lookedIn =
        " (looked in " + work.string() + ", " + catalogs.string() + ", " + installed.string() + ")";

    // The order of folders outranks the spelling: "gear.dat" in the working directory is taken
    // before an exact "gear.Dat" in the catalog folder. A directory of the right name is an error
    // and not a miss, so the good file in the installed folder is not tried.
    const struct {
        const char* name;
        std::vector<std::pair<fs::path, const char*>> files; // catalog files in the three folders
        std::string expected;                                // the path read, or the message
    } cases[] = {
        {"nowhere", {}, "File not found: \"gear.Dat\"" + lookedIn},
        {"installed only", {{installed, "gear.Dat"}}, (installed / "gear.Dat").string()},
        {"catalog folder before installed",
         {{installed, "gear.Dat"}, {catalogs, "GEAR.DAT"}},
         (catalogs / "GEAR.DAT").string()},
        {"working directory first, by its bare name",
         {{catalogs, "gear.Dat"}, {work, "gear.dat"}},
         "gear.dat"},
        {"a directory in the catalog folder stops the search",
         {{installed, "gear.Dat"}, {catalogs, "/gear.Dat"}},
         "File access denied: \"gear.Dat\" (in " + catalogs.string() + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the three folders, so what the previous case left must go first, or its
        // files would be found again.
        for (const auto& folder : {work, catalogs, installed})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::remove_all(entry.path());
        for (const auto& [folder, name] : c.files) {
            // A leading slash in a case's file name stands for a directory to create; the slash
            // itself is skipped.
            if (name[0] == '/')
                fs::create_directory(folder / (name + 1));
            else
                put(folder / name, gear);
        }
        Catalogs k;
        try {
            loadCatalog(k, CatalogKind::Gear);
            EXPECT_EQ(k.gear.cell(0, 0), "Lamp");
            // A case that expects a message but loads without an error fails here, because the
            // path found cannot equal the message.
            EXPECT_EQ(locateCatalogFile("gear.Dat").path, c.expected);
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), c.expected);
        }
    }
}

TEST(CatalogReader, EachFolderIsLookedInOnceAndUnsetFoldersNotAtAll)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    const std::string here = fs::current_path().string();
    EXPECT_EQ(locateCatalogFile("gear.Dat").lookedIn, Names{here});
    // Both settings are other spellings of the working directory, so the list must still hold one
    // entry. The test creates no "sub" folder, so recognising the second spelling cannot depend on
    // it existing.
    CatalogFolders folders(".", dir.path() / "sub" / "..");
    EXPECT_EQ(locateCatalogFile("gear.Dat").lookedIn, Names{here});
}

TEST(CatalogReader, ReadFailureKeepsTheLinesReadSoFar)
{
    // A read that fails after these bytes: the record in progress keeps the lines that ended,
    // and nothing after the failure is taken as empty fields.
    Grid t{3, 2, false, 0};
    t.append({"Old", "old", "9"});
    // The last argument says that the input did not reach its end. The "2" has no line break and
    // may be half a field, so it is dropped, and the unfinished record B is not counted. At a true
    // end of input, a last line without a break would be kept.
    const int records = appendCatalogRecords(t, "A\r\nd1\r\n1\r\nB\r\nd2\r\n2", 3, false);
    EXPECT_EQ(records, 1);
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.row(1), (Grid::Row{"A", "d1", "1"}));
    EXPECT_EQ(t.row(2), (Grid::Row{"B", "d2", ""}));
    EXPECT_EQ(t.row(3), (Grid::Row{"", "", ""}));
}

TEST(CatalogReader, SkillCatalogFourthColumnStaysEmptyAndLongRecordsDropExtraFields)
{
    Grid skills{4, 2, false, 0};
    readCatalogBytes(skills, CatalogKind::Skills, "Cooking\r\nMeals\r\nMental\r\n");
    EXPECT_EQ(skills.row(0), (Grid::Row{"Cooking", "Meals", "Mental", ""}));

    // A table with fewer columns than the record has lines keeps the first fields.
    Grid narrow{2, 2, false, 0};
    // All four lines are still consumed as one record; C and D merely find no column.
    appendCatalogRecords(narrow, "A\r\nB\r\nC\r\nD\r\n", 4);
    EXPECT_EQ(narrow.row(0), (Grid::Row{"A", "B"}));
}

// The sort must be stable: the second column shows the two "a" records as 2, 4 and the two "b"
// records as 1, 3, each pair in file order.
TEST(CatalogReader, EqualNamesKeepFileOrder)
{
    Grid t{3, 2, false, 0};
    readCatalogBytes(t, CatalogKind::Advantages,
                     "b\r\n1\r\n1\r\na\r\n2\r\n2\r\nb\r\n3\r\n3\r\na\r\n4\r\n4\r\n");
    EXPECT_EQ(column(t, 1), (Names{"2", "4", "1", "3"}));
}

// Reading the same bytes again leaves what a full read into an emptied table leaves.
TEST(CatalogReadAgain, UnchangedFileGivesWhatAFullReadGives)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    dir.write("gear.Dat", kGear);
    Catalogs c;
    ProgressLog first;
    c.sortProgress = &first;
    loadCatalog(c, CatalogKind::Gear);
    EXPECT_EQ(column(c.gear, 0), (Names{"Lamp", "Rope", "Tent"}));
    ASSERT_EQ(first.calls.size(), 2u);
    EXPECT_EQ(first.calls[0], "reset");

    // Moving the selection does not change the contents, so the next load may keep the table, but
    // it still has to put the selection where a full read would.
    c.gear.setCurrent(3, 2);
    ProgressLog again;
    c.sortProgress = &again;
    loadCatalog(c, CatalogKind::Gear);
    // The progress display gets the same calls even when the table is kept, so a user sees no
    // difference between the two ways.
    EXPECT_EQ(again.calls, first.calls);
    // The selection as emptying and reading leave it.
    EXPECT_EQ(c.gear.currentRow(), 1);
    EXPECT_EQ(c.gear.currentCol(), 3);

    reloadCatalog(c, CatalogKind::Gear);
    EXPECT_EQ(column(c.gear, 0), (Names{"Lamp", "Rope", "Tent"}));

    // A separately read table holds the same.
    Catalogs fresh;
    loadCatalog(fresh.gear, CatalogKind::Gear);
    EXPECT_EQ(c.gear.rows(), fresh.gear.rows());
}

TEST(CatalogReadAgain, AnyChangeOfFileOrTableReadsTheFileAgain)
{
    using Change = void (*)(Catalogs&, const ScratchDirectory&);
    const std::pair<const char*, Change> changes[] = {
        {"one byte of the file",
         [](Catalogs&, const ScratchDirectory& d) {
             std::string bytes = kGear;
             // "Lamp" becomes "Damp": the file keeps its length, so comparing sizes alone would
             // miss the change.
             bytes[bytes.find("Lamp")] = 'D';
             d.write("gear.Dat", bytes);
         }},
        {"a record added to the file",
         [](Catalogs&, const ScratchDirectory& d) {
             d.write("gear.Dat", kGear + "Damp Cloth\r\n1\r\n1/A\r\nWet\r\n");
         }},
        {"a cell of the table", [](Catalogs& c, const ScratchDirectory&) { c.gear.setCell(0, 0, "Damp"); }},
        {"a row of the table", [](Catalogs& c, const ScratchDirectory&) { c.gear.append({"Damp"}); }},
        {"the table sorted by price",
         [](Catalogs& c, const ScratchDirectory&) { sortGrid(c.gear, 1, nullptr, -1); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ScratchDirectory dir;
        WorkingDirectory cwd(dir.path());
        dir.write("gear.Dat", kGear);
        Catalogs c;
        loadCatalog(c, CatalogKind::Gear);
        change(c, dir);
        ProgressLog log;
        c.sortProgress = &log;
        loadCatalog(c, CatalogKind::Gear);
        Catalogs fresh;
        ProgressLog freshLog;
        // The reference is a read into new catalogs after the change. Equal rows show that no
        // stale data stayed, and equal progress calls show that the display was driven as for a
        // first read.
        loadCatalog(fresh.gear, CatalogKind::Gear, &freshLog);
        EXPECT_EQ(c.gear.rows(), fresh.gear.rows());
        EXPECT_EQ(log.calls, freshLog.calls);
    }
}

TEST(CatalogReadAgain, WeaponTableKeepsFileOrderTitlesAndFirstRowSelected)
{
    WorkingDirectory cwd(kFixtures / "cut-short");
    Catalogs c;
    loadCatalog(c, CatalogKind::Weapons);
    EXPECT_EQ(column(c.weapons, 0), (Names{"Weapon", "Zephyr Pistol", "Anvil Maul"}));
    // Sorted by another column in the dialog: the next read restores the file's order.
    sortGrid(c.weapons, 1, nullptr, 0);
    c.weapons.setCurrent(4, 2);
    loadCatalog(c, CatalogKind::Weapons);
    EXPECT_EQ(column(c.weapons, 0), (Names{"Weapon", "Zephyr Pistol", "Anvil Maul"}));
    EXPECT_EQ(c.weapons.currentRow(), 1);
    // This time only the selection moves and the rows stay as read, so the next load meets an
    // unchanged table. It must still select row 1, the first weapon below the titles.
    c.weapons.setCurrent(4, 2);
    loadCatalog(c, CatalogKind::Weapons);
    EXPECT_EQ(column(c.weapons, 0), (Names{"Weapon", "Zephyr Pistol", "Anvil Maul"}));
    EXPECT_EQ(c.weapons.currentRow(), 1);
}

TEST(CatalogReadAgain, FileGoneAndBackIsReadAfresh)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    dir.write("gear.Dat", kGear);
    Catalogs c;
    loadCatalog(c, CatalogKind::Gear);
    fs::rename(dir.path() / "gear.Dat", dir.path() / "away");
    // Reading again opens the file first: the table stays as it was...
    EXPECT_THROW(reloadCatalog(c, CatalogKind::Gear), FileError);
    EXPECT_EQ(column(c.gear, 0), (Names{"Lamp", "Rope", "Tent"}));
    // ...while loading leaves the table empty.
    EXPECT_THROW(loadCatalog(c, CatalogKind::Gear), FileError);
    EXPECT_TRUE(c.gear.isEmpty());
    fs::rename(dir.path() / "away", dir.path() / "gear.Dat");
    // The file has the same bytes as at the first load, but the failed load has emptied the table
    // since. Judging by the file alone would leave it empty.
    loadCatalog(c, CatalogKind::Gear);
    EXPECT_EQ(column(c.gear, 0), (Names{"Lamp", "Rope", "Tent"}));
}
