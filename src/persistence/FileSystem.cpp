#include "persistence/FileSystem.h"

#include "sheet/Errors.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folio {

namespace {

// The directory part of a path, with its trailing "/", or empty for a bare name.
std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int FileSystem::readFile(const std::string& path, std::string& bytes)
{
    ReadResult read = readFileKeepingPart(path, UINTMAX_MAX);
    if (read.error == 0)
        bytes = std::move(read.bytes);
    return read.error;
}

FileSystem::ReadResult PosixFileSystem::readFileKeepingPart(const std::string& path, std::uintmax_t limit)
{
    ReadResult result;
    // Opening without blocking, so that a named pipe does not hang the program waiting for a
    // writer; only plain files are read (a device such as /dev/zero would never end).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        result.error = errno;
    else if (!S_ISREG(st.st_mode))
        result.error = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    else if ((result.size = static_cast<std::uintmax_t>(st.st_size)) > limit)
        result.error = EFBIG;
    if (result.error != 0) {
        ::close(fd);
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(result.size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            result.error = n < 0 ? errno : 0;
            break;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
        if (result.bytes.size() > limit) { // the file grew while it was read
            result.error = EFBIG;
            result.size = result.bytes.size();
            break;
        }
    }
    if (::close(fd) != 0 && errno != EINTR && result.error == 0)
        result.error = errno;
    result.failedWhileReading = result.error != 0;
    return result;
}

int PosixFileSystem::saveTarget(const std::string& path, std::string& target, std::optional<unsigned>& mode)
{
    std::string current = path;
    // Follow symbolic links by hand, so that a link whose file does not exist yet is followed too.
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            target = current;
            mode.reset();
            return 0;
        }
        if (S_ISLNK(st.st_mode)) {
            if (hops >= 40)
                return ELOOP;
            char link[PATH_MAX];
            const ssize_t n = ::readlink(current.c_str(), link, sizeof link - 1);
            if (n < 0)
                return errno;
            std::string next(link, static_cast<std::size_t>(n));
            current = !next.empty() && next[0] == '/' ? next : directoryOf(current) + next;
            continue;
        }
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        // Never replace a device, a pipe or a socket with a plain file.
        if (!S_ISREG(st.st_mode))
            return EACCES;
        // Nor a file protected against writing: renaming over it would get past its protection.
        if ((st.st_mode & 0222) == 0)
            return EACCES;
        if (::access(current.c_str(), W_OK) != 0)
            return errno;
        target = current;
        mode = static_cast<unsigned>(st.st_mode & 07777);
        return 0;
    }
}

int PosixFileSystem::createNew(const std::string& path, std::optional<unsigned> mode, int& fd)
{
    const int f = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (f < 0)
        return errno;
    if (mode && ::fchmod(f, static_cast<mode_t>(*mode)) != 0) {
        const int err = errno;
        ::close(f);
        ::unlink(path.c_str());
        return err;
    }
    fd = f;
    return 0;
}

int PosixFileSystem::write(int fd, const char* data, std::size_t size, std::size_t& written)
{
    for (;;) {
        const ssize_t n = ::write(fd, data, size);
        if (n >= 0) {
            written = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR)
            return errno;
    }
}

int PosixFileSystem::flush(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

int PosixFileSystem::close(int fd)
{
    // On Linux the descriptor is released even when close reports EINTR; never close it twice.
    if (::close(fd) == 0 || errno == EINTR)
        return 0;
    return errno;
}

int PosixFileSystem::rename(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return errno;
    // Make the new directory entry durable too. The file is already in place, so a failure here
    // is not a failed save.
    const std::string dir = directoryOf(to);
    const int d = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return 0;
}

int PosixFileSystem::remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

FileSystem& systemFileSystem()
{
    static PosixFileSystem fs;
    return fs;
}

std::string readWholeFile(FileSystem& fs, const std::string& path)
{
    std::string bytes;
    if (const int err = fs.readFile(path, bytes))
        throw FileError::fromErrno(err);
    return bytes;
}

void writeFileSafely(FileSystem& fs, const std::string& path, std::string_view bytes)
{
    std::string target;
    std::optional<unsigned> mode;
    if (const int err = fs.saveTarget(path, target, mode))
        throw FileError::fromErrno(err);
    const std::string name = nameOf(target);
    if (name.empty())
        throw FileError::fromErrno(EISDIR);

    // A hidden name beside the target, kept short enough for the file system's name limit and
    // never ending in ".KSF", so the file lists do not show it.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0;; ++attempt) {
        temp = directoryOf(target) + "." + name.substr(0, 180) + "." + std::to_string(::getpid()) + "-" +
               std::to_string(counter++) + ".tmp";
        const int err = fs.createNew(temp, mode, fd);
        if (err == 0)
            break;
        if (err != EEXIST || attempt >= 100)
            throw FileError::fromErrno(err);
    }

    auto fail = [&](int err, bool open) {
        if (open)
            fs.close(fd);
        fs.remove(temp);
        throw FileError::fromErrno(err);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t written = 0;
        if (const int err = fs.write(fd, bytes.data() + done, bytes.size() - done, written))
            fail(err, true);
        if (written == 0)
            fail(ENOSPC, true); // a write that makes no progress: the disk takes no more
        done += written;
    }
    if (const int err = fs.flush(fd))
        fail(err, true);
    if (const int err = fs.close(fd))
        fail(err, false);
    if (const int err = fs.rename(temp, target))
        fail(err, false);
}

} // namespace folio
