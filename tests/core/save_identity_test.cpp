// What a save keeps of the file it replaces and what other users on the machine cannot do to it:
// read the new content while it is written, redirect the save through a link, block it with
// planted names. Some cases act as a second user and need to run as root; they skip otherwise.
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/persistence/CharacterFile.h"

#include "CoreTestSupport.h"
#include "FaultyFileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace folio;
using namespace folio::test;

namespace {

// Covers the two ways a save can reach the disk: replacing the file through a temporary one, and
// writing into the existing file when it has a second name or its folder takes no new files.
// Owner, mode, access list, links and leftover files are checked on the real file system, partly
// with a child process that has given up root. Failures and kills in the middle of an in-place
// save are simulated with FaultyFileSystem: a probe run counts the calls, then each call is hit in
// turn. After nearly every save the folder's names are compared with an exact set, so a stray file
// fails the test.
constexpr uid_t kOtherUser = 65534; // "nobody"
constexpr gid_t kOtherGroup = 65534;

// Runs `work` in a child process as the other user; its exit status (-1 if it could not switch).
int runAsOtherUser(const std::function<int()>& work)
{
    // The child gets a copy of the memory, so `work` can use the test's objects, but its changes
    // to them are lost; only the exit status and the file system carry results back.
    const pid_t child = ::fork();
    if (child == 0) {
        // Groups go first and the user last, because once the user is no longer root the process
        // may not change its groups. _exit leaves without running the test program's own exit
        // handlers.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kOtherGroup, kOtherGroup, kOtherGroup) != 0 ||
            ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 255 is reserved for a failed switch, so `work` must not return it; a child ended by a signal
    // also gives -1.
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

// A process number that no running process has.
long deadProcess()
{
    // The child ends at once, and waiting for it releases its number; until then it would still
    // exist as a zombie. The result holds only until the system hands the number out again.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Turns the outcome into a text that can be compared in one step. An exception that is not a
// FileError passes through to the test.
std::string errorOf(const std::function<void()>& save)
{
    try {
        save();
    } catch (const FileError& e) {
        return e.what();
    }
    return "no error";
}

class SaveIdentity : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("folio-saveidentity-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Mode 0755 lets the second user enter and list the folder. Otherwise that user would be
        // stopped by the folder, and the tests would say nothing about the files in it.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        sheet.characterName = "New Name";
        sheet.advantages = std::vector<std::string>(500, "Keen Eyes"); // a file of several kilobytes
    }
    void TearDown() override { fs::remove_all(dir); }

    // GTEST_SKIP returns only from this helper, so each caller has to check IsSkipped() and return
    // by itself.
    void skipUnlessRoot()
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "acting as a second user needs root";
    }

    std::string hero() const { return (dir / "hero.KSF").string(); }

    fs::path dir;
    Sheet sheet;
};

} // namespace

TEST_F(SaveIdentity, PlantedTemporaryNamesCannotBlockASave)
{
    // Names of the form an earlier version used, guessed from the process number (first in this
    // file, so that no save of this process came before).
    std::set<std::string> planted;
    for (int n = 0; n < 150; ++n) {
        // For process 1234 the names run from ".hero.KSF.1234-0.tmp" to ".hero.KSF.1234-149.tmp".
        const std::string name = ".hero.KSF." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
        put(dir / name, "planted");
        planted.insert(name);
    }
    EXPECT_TRUE(writeCharacterFile(sheet, hero()));
    EXPECT_EQ(slurp(hero()), saveCharacterToBytes(sheet));
    planted.insert("hero.KSF");
    // The planted files must all still be there: the save neither stops at them nor removes them.
    EXPECT_EQ(entries(dir), planted);
}

TEST_F(SaveIdentity, NoOtherUserCanReadTheNewContentWhileItIsWritten)
{
    skipUnlessRoot();
    if (IsSkipped())
        return;
    put(hero(), "old");
    // The old file is private to its owner, so the new content has to be private from the moment
    // its file is created, not only after the rename.
    fs::permissions(hero(), fs::perms::owner_read | fs::perms::owner_write);
    // With this mask a file created with mode 0666 becomes 0644, which the watcher could read, so
    // a careless creation mode shows up.
    const mode_t oldMask = ::umask(022);

    // A second user watches the folder and opens every file that appears in it.
    int stop[2], report[2];
    // Three pipes join the processes: `ready` tells that the watch is set, `stop` ends the
    // watching and `report` brings back the count.
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(report), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t watcher = ::fork();
    // The child closes its copy of stop[1] as well; while it held that end open, closing the
    // parent's would not be noticed.
    if (watcher == 0) {
        ::close(stop[1]);
        ::close(report[0]);
        ::close(ready[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kOtherGroup, kOtherGroup, kOtherGroup) != 0 ||
            ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
            ::_exit(1);
        // Non-blocking, so that the read loop below ends when the queue is empty and control
        // returns to poll.
        const int watch = ::inotify_init1(IN_NONBLOCK);
        if (watch < 0 || ::inotify_add_watch(watch, dir.c_str(), IN_CREATE) < 0)
            ::_exit(1);
        (void)::write(ready[1], "r", 1);
        int opened = 0;
        for (;;) {
            // Waits without a time limit for either a new file or the closing of the stop pipe.
            pollfd fds[2] = {{watch, POLLIN, 0}, {stop[0], POLLIN, 0}};
            ::poll(fds, 2, -1);
            // The buffer is read as inotify_event records and so needs their alignment.
            alignas(inotify_event) char buffer[4096];
            for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
                for (char* p = buffer; p < buffer + n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(p);
                    const int fd = ::open((dir / e->name).c_str(), O_RDONLY);
                    if (fd >= 0) {
                        ++opened;
                        ::close(fd);
                    }
                    // Records vary in length: a fixed header is followed by e->len bytes holding
                    // the padded name.
                    p += sizeof(inotify_event) + e->len;
                }
            }
            // No byte is sent through this pipe; closing its other end is the signal. The flag was
            // set by poll before the queue was emptied, so files created before the stop have been
            // tried by now.
            if (fds[1].revents)
                break;
        }
        (void)::write(report[1], &opened, sizeof opened);
        ::_exit(0);
    }
    ::close(stop[0]);
    ::close(report[1]);
    ::close(ready[1]);
    char r = 0;
    // Blocks until the watch is in place, so that no early save goes unseen. If the child gave up,
    // its end is closed and read returns 0 instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &r, 1), 1) << "the watcher could not start as another user";

    // Whether the watcher gets to a file before it is renamed is a matter of timing, so many saves
    // give it many chances.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(writeCharacterFile(sheet, hero()));
    ::close(stop[1]);
    // Starts at -1 so that a failed read cannot pass for a count of zero.
    int opened = -1;
    EXPECT_EQ(::read(report[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened));
    ::waitpid(watcher, nullptr, 0);
    ::umask(oldMask);
    EXPECT_EQ(opened, 0) << "the other user opened a save's temporary file";
    EXPECT_EQ(fs::status(hero()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SaveIdentity, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    skipUnlessRoot();
    if (IsSkipped())
        return;
    if (::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "setpriv is missing, so no link can be made as another user";
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    // Everyone may create files here, but the sticky bit lets only the owners of a file or of the
    // folder, or root, remove or rename it, as in /tmp.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory(dir / "victim");
    put(dir / "victim" / "notes.txt", "private notes");
    // A link belongs to the user who makes it, so the command runs under the other user's numbers.
    const auto asOther = [](const std::string& command) {
        return std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups " + command).c_str());
    };
    ASSERT_EQ(
        asOther("ln -s " + (dir / "victim" / "notes.txt").string() + " " + (shared / "Char.KSF").string()),
        0);
    // This target does not exist, so following the link would create a new file in the victim's
    // folder.
    ASSERT_EQ(
        asOther("ln -s " + (dir / "victim" / "new.txt").string() + " " + (shared / "Later.KSF").string()), 0);
    fs::create_symlink(dir / "victim" / "mine.KSF", shared / "Mine.KSF"); // the saver's own link

    for (const char* name : {"Char.KSF", "Later.KSF"}) {
        SCOPED_TRACE(name);
        const std::string link = (shared / name).string();
        EXPECT_EQ(errorOf([&] { writeCharacterFile(sheet, link); }),
                  "File access denied: " + link +
                      " is another user's link in a shared folder and was not followed.");
        EXPECT_TRUE(fs::is_symlink(link));
    }
    EXPECT_EQ(slurp(dir / "victim" / "notes.txt"), "private notes");
    EXPECT_TRUE(writeCharacterFile(sheet, (shared / "Mine.KSF").string()));
    // mine.KSF shows that the saver's own link was followed; the absence of new.txt shows that the
    // other one was not.
    EXPECT_EQ(entries(dir / "victim"), (std::set<std::string>{"notes.txt", "mine.KSF"}));
    EXPECT_EQ(entries(shared), (std::set<std::string>{"Char.KSF", "Later.KSF", "Mine.KSF"}));
}

TEST_F(SaveIdentity, TemporaryFilesOfStoppedSavesAreRemoved)
{
    // A leftover may go only if its process is gone, its name is built from the saved file's name,
    // and the rest fits the pattern. Each name in `kept` breaks one of these conditions, apart
    // from hero.KSF itself.
    const std::string dead = std::to_string(deadProcess());
    const std::string tag = "0123456789abcdef";
    put(hero(), "old");
    const std::set<std::string> kept = {
        "hero.KSF",
        ".hero.KSF.1-" + tag + ".tmp",             // its process still runs
        ".other.KSF." + dead + "-" + tag + ".tmp", // another file's
        ".hero.KSF." + dead + "-0.tmp",            // not of the program's pattern
        ".hero.KSF." + dead + "-" + tag + ".bak",
    };
    // hero.KSF already holds its old content and is passed over.
    for (const auto& name : kept)
        if (name != "hero.KSF")
            put(dir / name, "x");
    // Two leftovers with different tags, one of them empty, show that the save removes more than
    // one and does not look for content.
    put(dir / (".hero.KSF." + dead + "-" + tag + ".tmp"), "half a character");
    put(dir / (".hero.KSF." + dead + "-fedcba9876543210.tmp"), "");

    EXPECT_TRUE(writeCharacterFile(sheet, hero()));
    EXPECT_EQ(entries(dir), kept);
}

TEST_F(SaveIdentity, OwnerGroupAndAccessListAreKept)
{
    skipUnlessRoot();
    if (IsSkipped())
        return;
    put(hero(), "old");
    ASSERT_EQ(::chown(hero().c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(hero().c_str(), 0640), 0);
    // setfacl may be missing or the file system may refuse the list; the owner and group are then
    // still checked and only the list is left out.
    const bool withAcl = std::system(("setfacl -m u:daemon:rw " + hero() + " 2>/dev/null").c_str()) == 0;
    char before[256] = {}, after[256] = {};
    const ssize_t aclSize =
        withAcl ? ::getxattr(hero().c_str(), "system.posix_acl_access", before, sizeof before) : 0;

    // The save runs as root, so a newly made file would belong to root unless the save gave it the
    // old owner and group.
    EXPECT_TRUE(writeCharacterFile(sheet, hero()));
    struct stat st {};
    ASSERT_EQ(::stat(hero().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kOtherGroup);
    EXPECT_EQ(slurp(hero()), saveCharacterToBytes(sheet));
    if (!withAcl)
        GTEST_SKIP() << "setfacl is missing (package acl): the access list was not checked";
    // The file had 0640; the entry for daemon adds rw, the mask becomes the union of r and rw, and
    // stat shows 0660.
    EXPECT_EQ(st.st_mode & 07777, 0660u); // the list's mask shows as the group's bits
    // A failed read gives -1 both times, which would count as equal in the next check.
    ASSERT_GT(aclSize, 0);
    ASSERT_EQ(::getxattr(hero().c_str(), "system.posix_acl_access", after, sizeof after), aclSize);
    EXPECT_EQ(std::string(after, static_cast<std::size_t>(aclSize)),
              std::string(before, static_cast<std::size_t>(aclSize)));
}

TEST_F(SaveIdentity, AFileWithSeveralNamesIsUpdatedUnderAllOfThem)
{
    put(hero(), "old");
    // A second hard link rules out a rename, which would leave alias.KSF behind with the old
    // content.
    fs::create_hard_link(hero(), dir / "alias.KSF");
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(hero().c_str(), &before), 0);
    EXPECT_TRUE(writeCharacterFile(sheet, hero()));
    ASSERT_EQ(::stat(hero().c_str(), &after), 0);
    // The same inode number proves that the existing file was written into and not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(slurp(dir / "alias.KSF"), saveCharacterToBytes(sheet));

    // A shorter character cuts the file to its length.
    Sheet small;
    // The earlier content is longer, so without cutting the file its tail would stay behind the
    // new character.
    EXPECT_TRUE(writeCharacterFile(small, hero()));
    EXPECT_EQ(slurp(dir / "alias.KSF"), saveCharacterToBytes(small));
    EXPECT_EQ(entries(dir), (std::set<std::string>{"hero.KSF", "alias.KSF"}));
}

TEST_F(SaveIdentity, AFailureInPlaceLeavesTheOldContentOrACompleteCopy)
{
    // Every call of an in-place save fails in turn: either nothing changed, or the message names
    // the file and the complete copy kept beside it.
    const std::string old = "BASIC\r\nthe old character\r\n";
    const std::string bytes = saveCharacterToBytes(sheet);
    // Both reasons for writing in place are run through: a second name for the file, and a folder
    // that takes no new files. They differ in what can be kept beside the file.
    for (const bool folderReadOnly : {false, true}) {
        put(hero(), old);
        if (!folderReadOnly)
            fs::create_hard_link(hero(), dir / "alias.KSF");
        FaultyFileSystem probe;
        // The probe needs the same setting as the rounds below, since the two kinds of save may
        // make different numbers of calls.
        probe.folderReadOnly = folderReadOnly;
        ASSERT_TRUE(writeCharacterFile(sheet, hero(), probe));
        const int callsOfASave = probe.calls;
        for (int at = 0; at < callsOfASave; ++at) {
            SCOPED_TRACE(std::string(folderReadOnly ? "read-only folder" : "two names") + ", call " +
                         std::to_string(at));
            // A copy kept by the round before would otherwise be counted as this round's; removing
            // a missing file is no error.
            fs::remove(dir / "hero.KSF.new");
            put(hero(), old);
            FaultyFileSystem faulty;
            faulty.folderReadOnly = folderReadOnly;
            faulty.failAt = at;
            faulty.error = EIO;
            const std::string message = errorOf([&] { writeCharacterFile(sheet, hero(), faulty); });
            // A failing call need not fail the save, but a save that reports success must have
            // written everything.
            if (message == "no error") {
                EXPECT_EQ(slurp(hero()), bytes);
            } else if (slurp(hero()) == old) {
                EXPECT_EQ(message, "I/O error 5: \"" + hero() + "\"");
            } else if (folderReadOnly) {
                // No complete copy can be put into such a folder, so the message can only ask for
                // another save.
                EXPECT_EQ(message, "I/O error 5: " + hero() + " was only partly written; save it again.");
            } else {
                EXPECT_EQ(message, "I/O error 5: " + hero() +
                                       " was only partly written; the complete new content is in " + hero() +
                                       ".new.");
                EXPECT_EQ(slurp(dir / "hero.KSF.new"), bytes);
            }
            std::set<std::string> names = {"hero.KSF"};
            if (!folderReadOnly)
                names.insert("alias.KSF");
            if (fs::exists(dir / "hero.KSF.new"))
                names.insert("hero.KSF.new");
            EXPECT_EQ(entries(dir), names);
        }
        // Clears away alias.KSF and any kept copy, so that in the second pass the file has a
        // single name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

TEST_F(SaveIdentity, AKillWhileWritingInPlaceLeavesACompleteCopyThatNoLaterSaveRemoves)
{
    // The program is killed at every call of an in-place save in turn. The file then holds the old
    // content, the new one, or the start of the new one, which loading finds incomplete; a
    // complete copy stays beside it until the file holds the whole new content. The next save,
    // of another character, keeps that copy under a visible name and saves nothing, naming both
    // files; the save after it goes through.
    const std::string old = "BASIC\r\nthe old character\r\n";
    const std::string bytes = saveCharacterToBytes(sheet);
    Sheet later;
    later.characterName = "Later";
    // Each round needs the old content and both names again, because the round before ended with a
    // successful save and may have left a .new file.
    const auto start = [&] {
        fs::remove_all(dir);
        fs::create_directories(dir);
        put(hero(), old);
        fs::create_hard_link(hero(), dir / "alias.KSF");
    };
    start();
    FaultyFileSystem probe;
    ASSERT_TRUE(writeCharacterFile(sheet, hero(), probe));
    const int callsOfASave = probe.calls;
    for (int at = 0; at < callsOfASave; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        start();
        FaultyFileSystem killed;
        killed.killAt = at;
        EXPECT_THROW(writeCharacterFile(sheet, hero(), killed), Killed);
        const std::string left = slurp(hero());
        std::string copy;
        // The copy's full name is not fixed here, only its ending; `copy` stays empty when the
        // kill came before one was written.
        for (const auto& name : entries(dir))
            if (name.ends_with(".copy"))
                copy = slurp(dir / name);
        if (left != old) {
            EXPECT_EQ(copy, bytes) << "no complete copy beside the changed file";
            // rfind from position 0 is a test for a prefix; an empty file, cut but not yet
            // written, passes too.
            EXPECT_EQ(bytes.rfind(left, 0), 0u);
            if (left != bytes) {
                // A part of a character must be recognisable as such, or loading would take it for
                // a whole one.
                EXPECT_TRUE(!looksLikeCharacterFile(left) || characterFileCutShort(left));
            }
        }

        FaultyFileSystem next;
        // The kill is only simulated, so the process that made the leftovers is still running;
        // this setting makes the next save treat them as those of a stopped program.
        next.earlierSavesGone = true;
        std::set<std::string> names = {"hero.KSF", "alias.KSF"};
        // If the file already holds all the new bytes, the copy has served its purpose and the
        // next save goes straight through.
        if (!copy.empty() && left != bytes) {
            EXPECT_EQ(errorOf([&] { writeCharacterFile(later, hero(), next); }),
                      "File not saved: an earlier save of " + hero() +
                          " was stopped while it wrote over the file, which may be incomplete; the "
                          "complete content of that save is kept in " +
                          hero() + ".new. Look at both, then save again.");
            EXPECT_EQ(slurp(hero()), left);
            EXPECT_EQ(slurp(dir / "hero.KSF.new"), bytes);
            names.insert("hero.KSF.new");
        }
        // In the case above this is the second attempt; the .new file stays beside the newly saved
        // one, as the set of names demands.
        EXPECT_EQ(errorOf([&] { writeCharacterFile(later, hero(), next); }), "no error");
        EXPECT_EQ(slurp(dir / "alias.KSF"), saveCharacterToBytes(later));
        EXPECT_EQ(entries(dir), names);
    }
}

TEST_F(SaveIdentity, AWritableFileInAReadOnlyFolderIsSavedInPlace)
{
    skipUnlessRoot();
    if (IsSkipped())
        return;
    const fs::path folder = dir / "readonly";
    fs::create_directory(folder);
    put(folder / "hero.KSF", "old");
    // Root is not held back by the folder's mode, so the files are handed to the other user and
    // the save runs in a child with that user's rights.
    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chown((folder / "hero.KSF").c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const std::string path = (folder / "hero.KSF").string();
    const int status = runAsOtherUser([&] {
        // An exception must not leave the child's work, where it would run on into a second copy
        // of the test program; it becomes status 2, and a save that returns false becomes 1.
        try {
            return writeCharacterFile(sheet, path) ? 0 : 1;
        } catch (const std::exception&) {
            return 2;
        }
    });
    ASSERT_NE(status, -1) << "could not act as another user";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slurp(path), saveCharacterToBytes(sheet));
    EXPECT_EQ(entries(folder), std::set<std::string>{"hero.KSF"});

    // New content that does not fit leaves the file as it was.
    put(path, "old");
    FaultyFileSystem full;
    // This part runs as root, for whom the folder is writable, so the read-only folder has to be
    // simulated.
    full.folderReadOnly = true;
    full.failAt = 1; // the room check after opening
    full.error = ENOSPC;
    EXPECT_EQ(errorOf([&] { writeCharacterFile(sheet, path, full); }), "Disk full: \"" + path + "\"");
    // Room has to be checked before the first byte is overwritten, because no copy beside the file
    // could restore it.
    EXPECT_EQ(slurp(path), "old");
}
