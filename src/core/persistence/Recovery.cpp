/*
 * Keeps one process's recovery copy, open-file mark and lock file in a folder, and reads the
 * copies and marks that other processes put there. The constructor takes a lock and holds it
 * through lockFd_ until destruction; that lock, not the mere presence of a file, tells others that
 * the process still runs. keep() and markOpen() write through writeFileSafely. lost() and
 * openElsewhere() scan the folder by name ending, ask heldByAProgram() about the matching lock and
 * pass over this object's own files.
 */
#include "core/persistence/Recovery.h"

#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/persistence/SafeSave.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folio {

namespace {

constexpr std::string_view kMarker = "FOLIOFORGE RECOVERY";
constexpr std::string_view kCopySuffix = ".recovery";
constexpr std::string_view kOpenSuffix = ".open";
constexpr std::string_view kLockSuffix = ".lock";

// The copy's bytes: the head, then the character file.
std::string copyBytes(const std::string& bytes, const std::string& fileName, std::int64_t now)
{
    std::string out;
    // 64 bytes cover the rest of the head: 19 for the marker, 3 line feeds and at most 20 for the
    // number.
    out.reserve(bytes.size() + fileName.size() + 64);
    out.append(kMarker).append("\n").append(fileName).append("\n").append(std::to_string(now)).append("\n");
    out.append(bytes);
    return out;
}

// The next line of `text` from `at` (without its LF); false when there is no LF.
bool nextLine(std::string_view text, std::size_t& at, std::string_view& line)
{
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
        return false;
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
}

// Reads back what copyBytes() wrote: "FOLIOFORGE RECOVERY", "hero.KSF" and "1000" on three lines,
// then "ABC", give the file name hero.KSF, keptAt 1000 and the bytes ABC. On false, `lost` may be
// partly filled and must not be used.
bool parseCopy(std::string_view text, LostCharacter& lost)
{
    std::size_t at = 0;
    std::string_view marker, file, kept;
    if (!nextLine(text, at, marker) || marker != kMarker || !nextLine(text, at, file) ||
        !nextLine(text, at, kept))
        return false;
    const auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), lost.keptAt);
    // The number must fill its whole line: "1000x" and an empty line are both refused.
    if (ec != std::errc() || end != kept.data() + kept.size())
        return false;
    lost.fileName = std::string(file);
    lost.bytes = std::string(text.substr(at));
    return true;
}

// Whether the lock file of a copy is held by a running program.
bool heldByAProgram(const std::string& lock)
{
    // Without O_CREAT, so that asking about a program leaves no new lock file behind.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false; // no lock file: its program is gone
    // LOCK_NB makes this a question instead of a wait. Only EWOULDBLOCK means that someone holds
    // the lock; another failure counts as not held.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // also lets go of a lock taken here
    return held;
}

} // namespace

RecoveryCopy::RecoveryCopy(std::string folder) : folder_(std::move(folder))
{
    // The folder and everything in it are the user's alone.
    std::string made;
    // mkdir makes one level at a time, so "/a/b" is made as "/a", then "/a/b"; starting at 1
    // passes over the leading slash. Levels already there keep their own permissions.
    for (std::size_t at = 1; at <= folder_.size(); ++at) {
        if (at != folder_.size() && folder_[at] != '/')
            continue;
        made = folder_.substr(0, at);
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            throw FileError::about(errno, made);
    }
    const std::string base = folder_ + "/" + std::to_string(::getpid());
    copy_ = base + std::string(kCopySuffix);
    lock_ = base + std::string(kLockSuffix);
    open_ = base + std::string(kOpenSuffix);
    // The lock comes before the old copy is touched. O_CLOEXEC keeps a program started from this
    // one from inheriting the descriptor and so holding the lock after this process has ended.
    lockFd_ = ::open(lock_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        if (lockFd_ >= 0)
            ::close(lockFd_);
        throw FileError::about(err, lock_);
    }
    // A copy of an earlier program of the same process number is not this program's: it stays,
    // under a name of its own, for lost() to find.
    if (::access(copy_.c_str(), F_OK) == 0) {
        // "4711.recovery" becomes, say, "4711-1000.recovery". Under its old name lost() would pass
        // over it as this program's own and the next keep() would replace it; the "-" tells lost()
        // to ask for no lock.
        const std::string earlier = base + "-" + std::to_string(::time(nullptr)) + std::string(kCopySuffix);
        ::rename(copy_.c_str(), earlier.c_str());
    }
}

// The recovery copy itself stays unless drop() was called. The mark and the lock file go while the
// lock is still held.
RecoveryCopy::~RecoveryCopy()
{
    ::unlink(open_.c_str());
    ::unlink(lock_.c_str());
    ::close(lockFd_);
}

void RecoveryCopy::keep(const std::string& bytes, const std::string& fileName, std::int64_t now)
{
    writeFileSafely(systemFileSystem(), copy_, copyBytes(bytes, fileName, now));
    // Reached only when the write succeeded; after a throw kept_ is as it was.
    kept_ = true;
}

// A copy that is already missing counts as dropped. When removal fails, kept_ stays unchanged.
void RecoveryCopy::drop()
{
    if (::unlink(copy_.c_str()) != 0 && errno != ENOENT)
        throw FileError::about(errno, copy_);
    kept_ = false;
}

void RecoveryCopy::markOpen(const std::string& fileName)
{
    if (fileName.empty()) {
        if (::unlink(open_.c_str()) != 0 && errno != ENOENT)
            throw FileError::about(errno, open_);
        return;
    }
    // The line feed shows that the name is complete; openElsewhere() ignores a mark without it.
    writeFileSafely(systemFileSystem(), open_, fileName + "\n");
}

bool RecoveryCopy::openElsewhere(const std::string& path) const
{
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir)
        return false;
    bool open = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Once a match is found, the remaining entries are just read past, so that closedir is
        // still reached.
        if (open || name.size() <= kOpenSuffix.size() || !name.ends_with(kOpenSuffix) ||
            name.starts_with('.'))
            continue;
        const std::string mark = folder_ + "/" + std::string(name);
        const std::string_view process = name.substr(0, name.size() - kOpenSuffix.size());
        if (mark == open_ || !heldByAProgram(folder_ + "/" + std::string(process) + std::string(kLockSuffix)))
            continue; // this program's own, or a program's that is gone
        std::string text;
        if (systemFileSystem().readFile(mark, text) != 0 || !text.ends_with('\n'))
            continue;
        text.pop_back();
        std::error_code error;
        // Compares the files themselves, so a link to the same file matches too. With the error
        // argument, a file that is missing gives false instead of an exception.
        open = std::filesystem::equivalent(text, path, error);
    }
    ::closedir(dir);
    return open;
}

std::vector<LostCharacter> RecoveryCopy::lost() const
{
    std::vector<LostCharacter> found;
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= kCopySuffix.size() || !name.ends_with(kCopySuffix) || name.starts_with('.'))
            continue;
        const std::string copy = folder_ + "/" + std::string(name);
        if (copy == copy_)
            continue;
        // "<process>.recovery" belongs to the program holding "<process>.lock"; a renamed copy
        // ("<process>-<time>.recovery") to none.
        const std::string_view process = name.substr(0, name.size() - kCopySuffix.size());
        if (process.find('-') == std::string_view::npos &&
            heldByAProgram(folder_ + "/" + std::string(process) + std::string(kLockSuffix)))
            continue; // a running program's own
        std::string text;
        if (systemFileSystem().readFile(copy, text) != 0)
            continue;
        LostCharacter lost;
        lost.copy = copy;
        // A file without a valid head is left out of the list but stays in the folder.
        if (parseCopy(text, lost))
            found.push_back(std::move(lost));
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(),
              [](const LostCharacter& a, const LostCharacter& b) { return a.keptAt > b.keptAt; });
    return found;
}

void RecoveryCopy::forget(const LostCharacter& lost)
{
    // ENOENT is no failure: the copy may already have been removed by another program.
    if (::unlink(lost.copy.c_str()) != 0 && errno != ENOENT)
        throw FileError::about(errno, lost.copy);
}

} // namespace folio
