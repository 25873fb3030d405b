// Saving over a character must never destroy it: every file-system call of a save is made to
// fail in turn, and the old file must survive byte for byte with no stray file beside it.
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/persistence/CharacterFile.h"

#include "CoreTestSupport.h"
#include "FaultyFileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace folio;
using namespace folio::test;

namespace {

// Saves a sheet into a folder made fresh for each test, then compares the file's bytes with
// saveCharacterToBytes and the folder's names with the exact set expected. The obstacles are
// either simulated, by passing a FaultyFileSystem or the local Stuck as third argument, or real
// ones such as a pipe, a missing folder or a read-only file. The last test turns to reading and
// checks that a failed load changes nothing in the sheet it was given.
class SafeSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("folio-safesave-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process number would add names to
        // entries(dir) and break the exact comparisons.
        fs::remove_all(dir);
        fs::create_directories(dir);
        sheet.characterName = "New Name";
        sheet.advantages = std::vector<std::string>(500, "Keen Eyes"); // a file of several kilobytes
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    Sheet sheet;
};

} // namespace

TEST_F(SafeSave, WritesTheWholeFileInPieces)
{
    FaultyFileSystem faulty;
    // Short writes force the save to go on from where each one stopped; losing or repeating a
    // piece would show in the byte comparison below.
    faulty.chunk = 7;
    ASSERT_TRUE(writeCharacterFile(sheet, (dir / "new.KSF").string(), faulty));
    EXPECT_EQ(slurp(dir / "new.KSF"), saveCharacterToBytes(sheet));
    EXPECT_EQ(entries(dir), std::set<std::string>{"new.KSF"});
}

TEST_F(SafeSave, AnyFailingCallLeavesTheOldFileAsItWas)
{
    const std::string old = "BASIC\r\nthe old character\r\n";
    // The probe has no failure set and saves over an existing file, as each round below does, so
    // its call count gives the range of calls to fail.
    FaultyFileSystem probe;
    put(dir / "hero.KSF", old);
    ASSERT_TRUE(writeCharacterFile(sheet, (dir / "hero.KSF").string(), probe));
    const int callsOfASave = probe.calls;
    // With too low a count the loop below would test little or nothing and still pass.
    ASSERT_GT(callsOfASave, 10); // create, many writes, flush, close, rename

    struct Error {
        int code;
        const char* message;
    };
    // Two codes share the text "Disk full", and EIO is reported by its number.
    for (const Error e : {Error{ENOSPC, "Disk full"}, Error{EACCES, "File access denied"},
                          Error{EIO, "I/O error 5"}, Error{EDQUOT, "Disk full"}}) {
        for (int at = 0; at < callsOfASave; ++at) {
            SCOPED_TRACE(std::string(e.message) + " at call " + std::to_string(at));
            // The probe's save replaced the old character, so it has to be put back before the
            // first round as well.
            put(dir / "hero.KSF", old);
            FaultyFileSystem faulty;
            faulty.failAt = at;
            faulty.error = e.code;
            try {
                writeCharacterFile(sheet, (dir / "hero.KSF").string(), faulty);
                // ADD_FAILURE does not end the test, so the checks of the file and folder below
                // still run for this round.
                ADD_FAILURE() << "no error";
            } catch (const FileError& err) {
                EXPECT_EQ(err.what(), std::string(e.message) + ": \"" + (dir / "hero.KSF").string() + "\"");
            }
            EXPECT_EQ(slurp(dir / "hero.KSF"), old);
            EXPECT_EQ(entries(dir), std::set<std::string>{"hero.KSF"});
        }
    }
}

TEST_F(SafeSave, AWriteThatMakesNoProgressIsAFullDisk)
{
    // Each write reports success but takes no bytes. A save that simply retried the rest after a
    // short write would loop forever here.
    class Stuck : public PosixFileSystem {
        int write(int, const char*, std::size_t, std::size_t& written) override
        {
            written = 0;
            return 0;
        }
    } stuck;
    put(dir / "hero.KSF", "old");
    EXPECT_THROW(
        {
            try {
                writeCharacterFile(sheet, (dir / "hero.KSF").string(), stuck);
            } catch (const FileError& e) {
                EXPECT_EQ(e.what(), "Disk full: \"" + (dir / "hero.KSF").string() + "\"");
                // The inner handler checks the text and EXPECT_THROW the type; without the rethrow
                // the latter would see no exception.
                throw;
            }
        },
        FileError);
    EXPECT_EQ(slurp(dir / "hero.KSF"), "old");
    EXPECT_EQ(entries(dir), std::set<std::string>{"hero.KSF"});
}

TEST_F(SafeSave, ATakenTemporaryNameIsNotReused)
{
    FaultyFileSystem faulty;
    // While its chosen name is reported as taken, the save has to move on to another one and still
    // deliver the whole content.
    faulty.existsFor = 3;
    ASSERT_TRUE(writeCharacterFile(sheet, (dir / "hero.KSF").string(), faulty));
    EXPECT_EQ(slurp(dir / "hero.KSF"), saveCharacterToBytes(sheet));
}

TEST_F(SafeSave, NamesThatCannotBeWritten)
{
    fs::create_directory(dir / "folder.KSF");
    // The file inside shows, in the check after each case, that nothing was written into or
    // removed from the folder.
    put(dir / "folder.KSF" / "inside", "x");
    // Opening a pipe for writing can block until a reader comes, and a rename over it would turn
    // it into a regular file; the save must refuse before either.
    ASSERT_EQ(::mkfifo((dir / "pipe.KSF").c_str(), 0600), 0);
    struct Case {
        fs::path name;
        std::string message;
    };
    // Appending "" to a path adds a trailing separator, so the third case names the same folder as
    // "folder.KSF/".
    const Case cases[] = {
        {dir / "nodir" / "x.KSF", "File not found: the folder \"" + (dir / "nodir").string() +
                                      "\" does not exist; \"" + (dir / "nodir" / "x.KSF").string() +
                                      "\" was not saved"},
        {dir / "folder.KSF", "File access denied: \"" + (dir / "folder.KSF").string() + "\""},
        {dir / "folder.KSF" / "", "File access denied: \"" + (dir / "folder.KSF" / "").string() + "\""},
        {dir / "pipe.KSF", "File access denied: \"" + (dir / "pipe.KSF").string() + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.string());
        try {
            writeCharacterFile(sheet, c.name.string());
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(entries(dir), (std::set<std::string>{"folder.KSF", "pipe.KSF"}));
        EXPECT_EQ(entries(dir / "folder.KSF"), std::set<std::string>{"inside"});
        EXPECT_TRUE(fs::is_fifo(dir / "pipe.KSF"));
    }
}

TEST_F(SafeSave, KeepsThePermissionsOfTheReplacedFile)
{
    put(dir / "hero.KSF", "old");
    // This is mode 0640. A newly created file gets its mode from the creating call and the umask,
    // so these bits survive only if the save carries them over.
    fs::permissions(dir / "hero.KSF", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeCharacterFile(sheet, (dir / "hero.KSF").string());
    EXPECT_EQ(fs::status(dir / "hero.KSF").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SafeSave, AFileProtectedAgainstWritingIsNotReplaced)
{
    // A character the player made read-only stays as it is, also when saved to through a link:
    // the save reports "File access denied" like a write into the file itself would.
    put(dir / "hero.KSF", "old");
    // Replacing a file by rename needs write permission on the folder, not on the file, so the
    // refusal has to come from looking at the file's own mode.
    fs::permissions(dir / "hero.KSF", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("hero.KSF", dir / "link.KSF");
    for (const char* name : {"hero.KSF", "link.KSF"}) {
        SCOPED_TRACE(name);
        try {
            writeCharacterFile(sheet, (dir / name).string());
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            // The message gives the name the caller used, so for the link it names the link and
            // not its target.
            EXPECT_EQ(e.what(), "File access denied: \"" + (dir / name).string() + "\"");
        }
        EXPECT_EQ(slurp(dir / "hero.KSF"), "old");
        EXPECT_EQ(entries(dir), (std::set<std::string>{"hero.KSF", "link.KSF"}));
    }
    // Adding the owner's write bit turns 0444 into 0644, after which the same link can be saved
    // through.
    fs::permissions(dir / "hero.KSF", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(writeCharacterFile(sheet, (dir / "link.KSF").string()));
    EXPECT_EQ(slurp(dir / "hero.KSF"), saveCharacterToBytes(sheet));
}

TEST_F(SafeSave, SavingThroughALinkReplacesTheLinkedFile)
{
    fs::create_directory(dir / "store");
    put(dir / "store" / "real.KSF", "old");
    // A relative link target counts from the link's own folder, not from the working directory;
    // the second target does not exist yet and is created by the save.
    fs::create_symlink("store/real.KSF", dir / "link.KSF");
    fs::create_symlink("store/later.KSF", dir / "dangling.KSF");
    writeCharacterFile(sheet, (dir / "link.KSF").string());
    writeCharacterFile(sheet, (dir / "dangling.KSF").string());
    // A rename onto the link itself would have put a regular file in its place.
    EXPECT_TRUE(fs::is_symlink(dir / "link.KSF"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.KSF"));
    EXPECT_EQ(slurp(dir / "store" / "real.KSF"), saveCharacterToBytes(sheet));
    EXPECT_EQ(slurp(dir / "store" / "later.KSF"), saveCharacterToBytes(sheet));
    EXPECT_EQ(entries(dir / "store"), (std::set<std::string>{"real.KSF", "later.KSF"}));
}

TEST_F(SafeSave, RelativeNamesAreTakenAgainstTheWorkingDirectory)
{
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    // A bare name has no folder part. The result is stored first, so that the working directory,
    // which the whole process shares, is restored before the checks.
    const bool saved = writeCharacterFile(sheet, "plain");
    fs::current_path(before);
    EXPECT_TRUE(saved);
    EXPECT_EQ(slurp(dir / "plain"), saveCharacterToBytes(sheet));
}

TEST_F(SafeSave, AReadErrorLeavesTheSheetAlone)
{
    // The file holds a valid but different character, so a load that went through, even in part,
    // would change the bytes compared below.
    put(dir / "hero.KSF", saveCharacterToBytes(Sheet()));
    FaultyFileSystem faulty;
    faulty.failAt = 0;
    faulty.error = EIO;
    const std::string before = saveCharacterToBytes(sheet);
    EXPECT_THROW(readCharacterFile(sheet, (dir / "hero.KSF").string(), faulty), FileError);
    EXPECT_EQ(saveCharacterToBytes(sheet), before);
}
