#pragma once
// The file-system calls that saving and loading a character make, behind one small interface so
// that tests can make any single call fail (a full disk, an unwritable directory) and check what
// is left on disk. Every call returns 0 on success and the platform's error number (errno) on
// failure; the callers turn that into a FileError with the platform-style message.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

// The file a save replaces, and what the save keeps of it.
struct SaveTarget {
    std::string path;             // the file itself, links followed
    std::optional<unsigned> mode; // its permission bits; nothing when no file exists there yet
    unsigned owner = 0, group = 0;
    unsigned long names = 1;    // its number of hard links
    bool folderWritable = true; // whether a new file can be made beside it
    std::string refusedLink;    // the link that was not followed (see saveTarget)
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // What reading a file gave: 0 or the errno of the failure; whether the failure came while
    // reading, after the file was opened; the file's size as the system states it (0 if the file
    // could not be opened); and the bytes read, all of them or those before the failure.
    struct ReadResult {
        int error = 0;
        bool failedWhileReading = false;
        std::uintmax_t size = 0;
        std::string bytes;
    };

    // Reads the whole plain file. It is opened without blocking and only a plain file is read: a
    // directory gives EISDIR, a pipe or device EACCES. A file larger than `limit` bytes is not read
    // (EFBIG, with its size).
    virtual ReadResult readFileKeepingPart(const std::string& path, std::uintmax_t limit) = 0;

    // The same read, for a caller that wants all or nothing: nothing is written to `bytes` on
    // failure.
    virtual int readFile(const std::string& path, std::string& bytes);

    // The file a save to `path` replaces: `path` with symbolic links followed the way the system
    // lets a plain open follow them, so that saving through a link replaces the linked file and
    // keeps the link. A link in a folder that everybody may write to and only owners may delete
    // from (a shared sticky folder), owned neither by this user nor by the folder's owner, is not
    // followed: EACCES, with the link in `target.refusedLink`. A directory gives EISDIR; a
    // device, pipe or socket, or a file protected against writing (no write permission for
    // anyone, or none for this process), gives EACCES, as writing into it would.
    virtual int saveTarget(const std::string& path, SaveTarget& target) = 0;

    // Creates `path`, which must not exist yet (EEXIST otherwise), for writing. The file is
    // created with the permission bits `mode` (less the process's umask), or the usual ones of a
    // new file when `mode` is empty.
    virtual int createNew(const std::string& path, std::optional<unsigned> mode, int& fd) = 0;

    // Gives the new file `fd` what the save keeps of `target`: its owner and group where this
    // process may set them, its exact permission bits and its access control list.
    virtual int keepIdentity(int fd, const SaveTarget& target) = 0;

    // Opens the existing plain file `path` for writing over its content in place.
    virtual int openExisting(const std::string& path, int& fd) = 0;

    // Makes sure `size` bytes fit into the file `fd` before it is written over (ENOSPC if not).
    virtual int reserve(int fd, std::size_t size) = 0;

    // Cuts the file `fd` to `size` bytes.
    virtual int truncate(int fd, std::size_t size) = 0;

    // Writes some of `data`; `written` receives how much (it may be less than `size`).
    virtual int write(int fd, const char* data, std::size_t size, std::size_t& written) = 0;

    // Forces what was written onto the disk (fsync).
    virtual int flush(int fd) = 0;

    virtual int close(int fd) = 0;

    // Moves `from` onto `to` in one step, replacing a file at `to`.
    virtual int rename(const std::string& from, const std::string& to) = 0;

    // Gives the file `from` the further name `to`, which must not exist yet (EEXIST otherwise).
    virtual int link(const std::string& from, const std::string& to) = 0;

    virtual int remove(const std::string& path) = 0;

    // The names in the folder `dir` ("" for the working directory).
    virtual int list(const std::string& dir, std::vector<std::string>& names) = 0;

    // Whether the process `pid` no longer runs.
    virtual bool processGone(long pid) = 0;
};

// The platform's own file system (POSIX calls).
class PosixFileSystem : public FileSystem {
public:
    ReadResult readFileKeepingPart(const std::string& path, std::uintmax_t limit) override;
    int saveTarget(const std::string& path, SaveTarget& target) override;
    int createNew(const std::string& path, std::optional<unsigned> mode, int& fd) override;
    int keepIdentity(int fd, const SaveTarget& target) override;
    int openExisting(const std::string& path, int& fd) override;
    int reserve(int fd, std::size_t size) override;
    int truncate(int fd, std::size_t size) override;
    int write(int fd, const char* data, std::size_t size, std::size_t& written) override;
    int flush(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int list(const std::string& dir, std::vector<std::string>& names) override;
    bool processGone(long pid) override;
};

// The file system that reads and saves use unless they are given another.
FileSystem& systemFileSystem();

// Reads a whole file; throws FileError ("File not found", "File access denied", ...).
std::string readWholeFile(FileSystem& fs, const std::string& path);

// The directory part of a path, with its trailing "/", or empty for a bare name; and the name
// after the last "/".
std::string directoryOf(const std::string& path);
std::string nameOf(const std::string& path);

} // namespace folio
