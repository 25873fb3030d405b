#include "core/persistence/SafeSave.h"

#include "core/base/Errors.h"

#include <cerrno>
#include <functional>
#include <random>

#include <unistd.h>

namespace folio {

namespace {

// A save's temporary files: hidden names beside the target, kept short enough for the file
// system's name limit and never ending in ".KSF", so the file lists do not show them. A save
// writes its new content under a name ending in ".tmp"; a save that writes over a file in place
// first makes a complete copy of the new content, which it gives a name ending in ".copy" once
// the copy is on the disk, and removes once the file holds that content. The process number tells
// whether the save that made a file is still running; the random part makes the name impossible
// to guess.
constexpr std::string_view kPartEnding = ".tmp", kCopyEnding = ".copy";

std::string temporaryPrefix(const std::string& target)
{
    return directoryOf(target) + "." + nameOf(target).substr(0, 180) + ".";
}

std::string temporaryName(const std::string& target)
{
    static std::random_device random;
    static const char digits[] = "0123456789abcdef";
    std::string tag;
    for (int i = 0; i < 4; ++i)
        for (unsigned word = random(), k = 0; k < 4; ++k, word >>= 4)
            tag += digits[word & 15];
    return temporaryPrefix(target) + std::to_string(::getpid()) + "-" + tag + std::string(kPartEnding);
}

// The name of the complete copy for a temporary file of temporaryName()'s form.
std::string copyName(const std::string& temp)
{
    return temp.substr(0, temp.size() - kPartEnding.size()) + std::string(kCopyEnding);
}

// The process number in a name of temporaryName()'s form, or of copyName()'s when `ending` is
// kCopyEnding, beside `target`; -1 for another name.
long temporaryProcess(const std::string& target, const std::string& name, std::string_view ending)
{
    const std::string prefix = nameOf(temporaryPrefix(target));
    const std::size_t tail = 1 + 16 + ending.size(); // "-", the random part, the ending
    if (name.size() <= prefix.size() + tail || name.compare(0, prefix.size(), prefix) != 0 ||
        !std::string_view(name).ends_with(ending) || name[name.size() - tail] != '-')
        return -1;
    const std::string pid = name.substr(prefix.size(), name.size() - tail - prefix.size());
    const std::string tag = name.substr(name.size() - tail + 1, 16);
    if (pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos ||
        tag.find_first_not_of("0123456789abcdef") != std::string::npos)
        return -1;
    return std::stol(pid);
}

// Gives the complete copy `copy` of the new content of `target` a visible name beside it that no
// later save removes ("hero.KSF.new", "hero.KSF.new2", ...) and returns the name it is under.
std::string keepCopy(FileSystem& fs, const std::string& copy, const std::string& target)
{
    for (int n = 1; n <= 100; ++n) {
        const std::string name = target + ".new" + (n > 1 ? std::to_string(n) : std::string());
        if (fs.link(copy, name) == 0) {
            fs.remove(copy);
            return name;
        }
    }
    return copy;
}

// Whether the two files hold the same bytes; false when either cannot be read.
bool sameContent(FileSystem& fs, const std::string& a, const std::string& b)
{
    std::string first, second;
    return fs.readFile(a, first) == 0 && fs.readFile(b, second) == 0 && first == second;
}

// Removes the temporary files that saves of `target` left behind when they were stopped. A
// complete copy left by a save stopped while it wrote over the file in place is removed when the
// file holds the same content; otherwise the file may be cut short and the copy is the only
// complete one: it is kept under a visible name and nothing is saved, so that the player sees both
// files first (FileError naming them).
void removeStaleTemporaries(FileSystem& fs, const std::string& target)
{
    const std::string folder = directoryOf(target);
    std::vector<std::string> names;
    if (fs.list(folder, names) != 0)
        return;
    for (const auto& name : names) {
        if (const long pid = temporaryProcess(target, name, kPartEnding); pid > 0 && fs.processGone(pid)) {
            fs.remove(folder + name);
        } else if (const long owner = temporaryProcess(target, name, kCopyEnding);
                   owner > 0 && fs.processGone(owner)) {
            if (sameContent(fs, folder + name, target)) {
                fs.remove(folder + name);
                continue;
            }
            throw FileError("File not saved: an earlier save of " + target +
                            " was stopped while it wrote over the file, which may be incomplete; the "
                            "complete content of that save is kept in " +
                            keepCopy(fs, folder + name, target) + ". Look at both, then save again.");
        }
    }
}

// Writes all of `bytes`; `changed` becomes true once any byte went into the file.
void writeAll(FileSystem& fs, int fd, std::string_view bytes, const std::function<void(int)>& fail,
              bool& changed)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t written = 0;
        if (const int err = fs.write(fd, bytes.data() + done, bytes.size() - done, written))
            fail(err);
        if (written == 0)
            fail(ENOSPC); // a write that makes no progress: the disk takes no more
        changed = true;
        done += written;
    }
}

// Writes `bytes` into a new file beside the target, flushed to the disk and given what the save
// keeps of the target; returns its name. On failure it is removed and FileError thrown.
std::string writeCompleteCopy(FileSystem& fs, const SaveTarget& target, std::string_view bytes)
{
    // A replaced file's copy starts with its owner's permissions only: it holds the same content.
    const std::optional<unsigned> mode =
        target.mode ? std::optional<unsigned>(*target.mode & 0700) : std::nullopt;
    std::string temp;
    int fd = -1;
    for (int attempt = 0;; ++attempt) {
        temp = temporaryName(target.path);
        const int err = fs.createNew(temp, mode, fd);
        if (err == 0)
            break;
        if (err != EEXIST || attempt >= 100)
            throw FileError::about(err, target.path);
    }
    bool open = true;
    auto fail = [&](int err) {
        if (open)
            fs.close(fd);
        fs.remove(temp);
        throw FileError::about(err, target.path);
    };
    if (const int err = fs.keepIdentity(fd, target))
        fail(err);
    bool started = false; // a new file: nothing to tell apart
    writeAll(fs, fd, bytes, fail, started);
    if (const int err = fs.flush(fd))
        fail(err);
    open = false;
    if (const int err = fs.close(fd))
        fail(err);
    return temp;
}

// Writes `bytes` over the content of the target, which keeps its names. `copy` is a complete
// copy made before, or empty when none could be made.
void writeInPlace(FileSystem& fs, const SaveTarget& target, std::string_view bytes, const std::string& copy)
{
    int fd = -1;
    bool open = false, changed = false;
    auto fail = [&](int err) {
        if (open)
            fs.close(fd);
        const std::string reason = FileError::fromErrno(err).what();
        if (!changed) {
            if (!copy.empty())
                fs.remove(copy);
            throw FileError::about(err, target.path);
        }
        if (copy.empty())
            throw FileError(reason + ": " + target.path + " was only partly written; save it again.");
        throw FileError(reason + ": " + target.path +
                        " was only partly written; the complete new content is in " +
                        keepCopy(fs, copy, target.path) + ".");
    };
    if (const int err = fs.openExisting(target.path, fd))
        fail(err);
    open = true;
    if (const int err = fs.reserve(fd, bytes.size()))
        fail(err);
    writeAll(fs, fd, bytes, fail, changed);
    if (const int err = fs.truncate(fd, bytes.size()))
        fail(err);
    if (const int err = fs.flush(fd))
        fail(err);
    // The new content is on the disk; the descriptor is released whatever close says.
    open = false;
    fs.close(fd);
    // The complete copy goes only once the file is seen to hold the whole new content.
    std::string written;
    if (const int err = fs.readFile(target.path, written))
        fail(err);
    if (written != bytes)
        fail(EIO);
    if (!copy.empty())
        fs.remove(copy);
}

} // namespace

void writeFileSafely(FileSystem& fs, const std::string& path, std::string_view bytes)
{
    SaveTarget target;
    if (const int err = fs.saveTarget(path, target)) {
        if (!target.refusedLink.empty())
            throw FileError("File access denied: " + target.refusedLink +
                            " is another user's link in a shared folder and was not followed.");
        throw FileError::about(err, path);
    }
    if (nameOf(target.path).empty())
        throw FileError::about(EISDIR, path);
    if (!target.mode) {
        // A new file: its folder must exist.
        const std::string folder = directoryOf(target.path);
        std::vector<std::string> names;
        if (fs.list(folder, names) == ENOENT)
            throw FileError(
                std::string(FileError::fromErrno(ENOENT).what()) + ": the folder \"" +
                (folder.empty() ? "." : folder.substr(0, std::max<std::size_t>(folder.size() - 1, 1))) +
                "\" does not exist; \"" + path + "\" was not saved");
    }

    if (target.folderWritable)
        removeStaleTemporaries(fs, target.path);
    if (target.mode && (target.names > 1 || !target.folderWritable)) {
        std::string copy;
        if (target.folderWritable) {
            const std::string temp = writeCompleteCopy(fs, target, bytes);
            copy = copyName(temp);
            if (const int err = fs.rename(temp, copy)) {
                fs.remove(temp);
                throw FileError::about(err, target.path);
            }
        }
        writeInPlace(fs, target, bytes, copy);
        return;
    }
    const std::string temp = writeCompleteCopy(fs, target, bytes);
    if (const int err = fs.rename(temp, target.path)) {
        fs.remove(temp);
        throw FileError::about(err, path);
    }
}

} // namespace folio
