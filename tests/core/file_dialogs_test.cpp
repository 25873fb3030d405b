// The file rules of the Save As and Load dialogs: the exact mask, the "Overwrite" test, the file
// list and the working directory.
#include "core/base/Errors.h"
#include "core/persistence/FileDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace folio;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty directory of its own and puts the process's working directory back
// afterwards, since some tests change it and it is shared by the whole test program.
class DialogFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        start = fs::current_path();
        // The process id and the test name keep test programs running at the same time, and tests
        // within one program, out of each other's directories.
        dir = fs::temp_directory_path() / ("folio-dialogs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left files under the same name, and they would
        // upset the exact file lists.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // Leave the directory before deleting it: a test may have made it the working directory,
        // and later tests need a valid one.
        fs::current_path(start);
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the file is on disk when this
    // returns.
    void touch(const std::string& name) { std::ofstream(dir / name) << "x"; }

    fs::path start;
    fs::path dir;
};

} // namespace

TEST(DialogMask, OnlyTheExactMaskIsTheMask)
{
    EXPECT_TRUE(isFileMask("*.KSF"));
    // Letter case, surrounding spaces and extra characters each make the text something other than
    // the mask.
    for (const char* text : {"*.ksf", "*.Ksf", " *.KSF", "*.KSF ", "", "*", "x.KSF", "*.KSF/"})
        EXPECT_FALSE(isFileMask(text)) << text;
}

TEST(DialogMask, PatternMatching)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // A star may match nothing, as in ".KSF", and brackets stand for themselves. For "abcabd"
    // against "*ab?" the star has to take "abc": stopping at the first "ab" would leave "abd"
    // unmatched.
    const Case cases[] = {
        {"hero.KSF", "*.KSF", true},
        {"hero.ksf", "*.KSF", true},
        {".KSF", "*.KSF", true},
        {"hero.KSF.bak", "*.KSF", false},
        {"heroKSF", "*.KSF", false},
        {"a.b.KSF", "*.KSF", true},
        {"hero.KSF", "h?ro.*", true},
        {"hro.KSF", "h?ro.*", false},
        {"hero", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"abcabd", "*ab?", true},
        {"Kai [old].KSF", "Kai [old].KSF", true},
        {"x", "**x**", true},
        {"xy", "*x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(DialogFiles, OverwriteTest)
{
    fs::create_directory(dir / "sub.KSF"); // a directory never counts
    // Must run before touch() below, because hero.ksf would satisfy the mask.
    EXPECT_FALSE(fileExists((dir / "*.KSF").string()));
    EXPECT_FALSE(fileExists((dir / "sub.KSF").string()));
    touch("hero.ksf");
    touch("notes.txt");
    struct Case {
        std::string text;
        bool exists;
    };
    const Case cases[] = {
        {(dir / "*.KSF").string(), true}, // the mask matches any letter case, as the list does
        {(dir / "hero.ksf").string(), true},
        {(dir / "Hero.ksf").string(), false}, // a plain name exists only as written
        {(dir / "hero.KSF").string(), false},
        {(dir / "h*").string(), true},
        {(dir / "*.dat").string(), false},
        {(dir / "nodir" / "*.KSF").string(), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileExists(c.text), c.exists) << c.text;

    // A relative text is taken against the working directory.
    changeWorkingDirectory(dir.string());
    EXPECT_TRUE(fileExists("*.KSF"));
    EXPECT_TRUE(fileExists("hero.ksf"));
    EXPECT_FALSE(fileExists("other.KSF"));
}

TEST_F(DialogFiles, FileListShowsCharacterFilesInAnyLetterCaseSorted)
{
    for (const char* name :
         {"zed.KSF", "Beta.ksf", "alpha.Ksf", "ALPHA.KSF", "notes.txt", "KSF", "x.KSF.bak"})
        touch(name);
    fs::create_directory(dir / "folder.KSF");
    // The target is relative to the link's own directory, so this link leads to a regular file and
    // is listed, while the broken one is left out.
    fs::create_symlink("zed.KSF", dir / "link.KSF");
    fs::create_symlink("missing", dir / "broken.KSF");
    // Order ignores letter case, so "alpha.Ksf" comes before "Beta.ksf"; names equal but for case
    // put capitals first. The two alpha files need a file system that tells case apart.
    EXPECT_EQ(characterFileList(dir.string()),
              (std::vector<std::string>{"ALPHA.KSF", "alpha.Ksf", "Beta.ksf", "link.KSF", "zed.KSF"}));
    EXPECT_TRUE(characterFileList((dir / "missing").string()).empty());

    changeWorkingDirectory(dir.string());
    EXPECT_EQ(characterFileList().size(), 5u);
}

TEST_F(DialogFiles, ChangingTheWorkingDirectory)
{
    fs::create_directory(dir / "sub");
    changeWorkingDirectory(dir.string());
    // The temporary directory may itself be reached through a symbolic link, so the resolved path
    // is compared.
    EXPECT_EQ(fs::path(workingDirectory()), fs::canonical(dir));
    changeWorkingDirectory("sub");
    EXPECT_EQ(fs::path(workingDirectory()), fs::canonical(dir / "sub"));
    try {
        changeWorkingDirectory("nowhere");
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    // The failed change has left the working directory where it was.
    EXPECT_EQ(fs::path(workingDirectory()), fs::canonical(dir / "sub"));
}
