#include "core/base/FileSystem.h"

#include "core/base/Errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace folio {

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

int PosixFileSystem::saveTarget(const std::string& path, SaveTarget& target)
{
    std::string current = path;
    // Follow symbolic links by hand, so that a link whose file does not exist yet is followed too.
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            target = SaveTarget{};
            target.path = current;
            return 0;
        }
        if (S_ISLNK(st.st_mode)) {
            if (hops >= 40)
                return ELOOP;
            // The system's rule for links in shared sticky folders, applied whatever the system's
            // own setting: another user's link there may point anywhere.
            struct stat folder {};
            const std::string dir = directoryOf(current);
            if (::stat(dir.empty() ? "." : dir.c_str(), &folder) != 0)
                return errno;
            if ((folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && st.st_uid != ::geteuid() &&
                st.st_uid != folder.st_uid) {
                target.refusedLink = current;
                return EACCES;
            }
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
        const std::string dir = directoryOf(current);
        target = SaveTarget{};
        target.path = current;
        target.mode = static_cast<unsigned>(st.st_mode & 07777);
        target.owner = st.st_uid;
        target.group = st.st_gid;
        target.names = static_cast<unsigned long>(st.st_nlink);
        target.folderWritable = ::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) == 0;
        return 0;
    }
}

int PosixFileSystem::createNew(const std::string& path, std::optional<unsigned> mode, int& fd)
{
    const int f = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         static_cast<mode_t>(mode.value_or(0666) & 0777));
    if (f < 0)
        return errno;
    fd = f;
    return 0;
}

int PosixFileSystem::keepIdentity(int fd, const SaveTarget& target)
{
    if (!target.mode)
        return 0;
    // Owner and group as far as this process may set them; a change of owner clears the set-id
    // bits, so the permission bits come after it.
    if (::fchown(fd, target.owner, target.group) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), target.group);
    if (::fchmod(fd, static_cast<mode_t>(*target.mode)) != 0)
        return errno;
    // The access control list, kept as the extended attribute that holds it.
    static const char kAcl[] = "system.posix_acl_access";
    std::vector<char> acl(256);
    for (;;) {
        const ssize_t n = ::getxattr(target.path.c_str(), kAcl, acl.data(), acl.size());
        if (n >= 0) {
            if (::fsetxattr(fd, kAcl, acl.data(), static_cast<std::size_t>(n), 0) != 0)
                return errno;
            return 0;
        }
        if (errno == ERANGE && acl.size() < 65536) {
            acl.resize(acl.size() * 4);
            continue;
        }
        // No list beyond the permission bits, or none the file system can hold.
        if (errno == ENODATA || errno == ENOTSUP)
            return 0;
        return errno;
    }
}

int PosixFileSystem::openExisting(const std::string& path, int& fd)
{
    const int f = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (f < 0)
        return errno;
    fd = f;
    return 0;
}

int PosixFileSystem::reserve(int fd, std::size_t size)
{
    if (size == 0)
        return 0;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return 0;
    if (errno != EOPNOTSUPP)
        return errno;
    // A file system that cannot reserve room: compare with its free room instead.
    struct stat st {};
    struct statvfs vfs {};
    if (::fstat(fd, &st) != 0 || ::fstatvfs(fd, &vfs) != 0)
        return errno;
    const auto have = static_cast<std::uint64_t>(st.st_size);
    const auto free = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    return size <= have || size - have <= free ? 0 : ENOSPC;
}

int PosixFileSystem::truncate(int fd, std::size_t size)
{
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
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

int PosixFileSystem::link(const std::string& from, const std::string& to)
{
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::list(const std::string& dir, std::vector<std::string>& names)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return errno;
    names.clear();
    while (const dirent* e = ::readdir(d))
        names.emplace_back(e->d_name);
    ::closedir(d);
    return 0;
}

bool PosixFileSystem::processGone(long pid)
{
    return pid > 0 && pid <= INT_MAX && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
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

} // namespace folio
