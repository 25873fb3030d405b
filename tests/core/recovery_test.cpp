// The recovery copy: what this program keeps, and which copies count as lost (their program is
// gone) or as another running program's own.
#include "core/persistence/Recovery.h"

#include "OtherProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folio {
namespace {

namespace fs = std::filesystem;

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "folio-recovery-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
        folder = (base / "state" / "recovery").string();
    }
    void TearDown() override { fs::remove_all(base); }

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(fs::path(folder) / name, std::ios::binary) << bytes;
    }

    fs::path base;
    std::string folder;
};

TEST_F(RecoveryTest, KeepsThisProgramsCopyOwnerOnlyAndDropsIt)
{
    RecoveryCopy copy(folder);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    copy.keep("BASIC\r\n...", "/home/ann/Hero.KSF", 1700000000);
    EXPECT_TRUE(copy.kept());
    const fs::path own = fs::path(folder) / (std::to_string(::getpid()) + ".recovery");
    std::ifstream in(own, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "FOLIOFORGE RECOVERY\n/home/ann/Hero.KSF\n1700000000\nBASIC\r\n...");
    EXPECT_TRUE(copy.lost().empty()); // its own copy is no lost one
    copy.drop();
    EXPECT_FALSE(fs::exists(own));
    EXPECT_FALSE(copy.kept());
    copy.drop(); // nothing to drop: no error
}

TEST_F(RecoveryTest, ACopyWhoseProgramIsGoneIsLostOneOfARunningProgramIsNot)
{
    RecoveryCopy copy(folder);
    // Program 999991 died (its lock file stayed, nobody holds it); 999992 left no lock file;
    // 999993 still runs (it holds its lock); a copy renamed at a start belongs to nobody.
    write("999991.recovery", "FOLIOFORGE RECOVERY\n/home/ann/Old.KSF\n100\nOLD");
    write("999991.lock", "");
    write("999992.recovery", "FOLIOFORGE RECOVERY\n\n300\nNEWEST");
    write("999993.recovery", "FOLIOFORGE RECOVERY\n/home/bo/Live.KSF\n400\nLIVE");
    write("999993.lock", "");
    write("999994-5.recovery", "FOLIOFORGE RECOVERY\n/home/ann/Renamed.KSF\n200\nRENAMED");
    write("999995.recovery", "not a copy at all");
    const int held = ::open((fs::path(folder) / "999993.lock").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    const std::vector<LostCharacter> lost = copy.lost();
    ASSERT_EQ(lost.size(), 3u); // the newest first; the running program's and the unreadable left out
    EXPECT_EQ(lost[0].bytes, "NEWEST");
    EXPECT_EQ(lost[0].fileName, "");
    EXPECT_EQ(lost[1].fileName, "/home/ann/Renamed.KSF");
    EXPECT_EQ(lost[2].fileName, "/home/ann/Old.KSF");
    EXPECT_EQ(lost[2].keptAt, 100);

    RecoveryCopy::forget(lost[0]);
    EXPECT_FALSE(fs::exists(lost[0].copy));
    EXPECT_EQ(copy.lost().size(), 2u);
    ::close(held);
    EXPECT_EQ(copy.lost().size(), 3u); // the other program ended without dropping its copy
}

TEST_F(RecoveryTest, ACopyLeftUnderThisProcessNumberIsKeptAsALostOne)
{
    // An earlier program of the same process number died leaving its copy: the new program
    // does not write over it.
    fs::create_directories(folder);
    write(std::to_string(::getpid()) + ".recovery", "FOLIOFORGE RECOVERY\nA.KSF\n5\nEARLIER");
    RecoveryCopy copy(folder);
    copy.keep("MINE", "", 6);
    const std::vector<LostCharacter> lost = copy.lost();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].bytes, "EARLIER");
}

// The file a program has open is seen by the other programs of the user, by whatever name they
// open it, while that program runs.
TEST_F(RecoveryTest, AFileOpenInAnotherRunningProgramIsSeenByAnyOfItsNames)
{
    RecoveryCopy copy(folder);
    const fs::path hero = base / "Hero.KSF";
    std::ofstream(hero) << "BASIC";
    std::ofstream(base / "Other.KSF") << "BASIC";
    fs::create_symlink(hero, base / "link.KSF");
    copy.markOpen(hero.string());
    EXPECT_FALSE(copy.openElsewhere(hero.string())); // this program's own

    {
        // Another program has it open, by another of its names.
        const test::OtherProgram other(folder, (base / "state" / ".." / "Hero.KSF").string());
        EXPECT_TRUE(copy.openElsewhere(hero.string()));
        EXPECT_TRUE(copy.openElsewhere((base / "link.KSF").string()));
        EXPECT_FALSE(copy.openElsewhere((base / "Other.KSF").string()));
        EXPECT_FALSE(copy.openElsewhere((base / "Missing.KSF").string()));
    }
    // Gone, it has nothing open any more.
    EXPECT_FALSE(copy.openElsewhere(hero.string()));

    // A program that lets go of its file unmarks it.
    copy.markOpen({});
    EXPECT_FALSE(fs::exists(fs::path(folder) / (std::to_string(::getpid()) + ".open")));
}

} // namespace
} // namespace folio
