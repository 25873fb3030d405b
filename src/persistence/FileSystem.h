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

namespace folio {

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

    // The file a save to `path` replaces: `path` with symbolic links followed, so that saving
    // through a link replaces the linked file and keeps the link. `mode` receives the permission
    // bits of the file there, or nothing when no file exists there yet. A file there that is
    // protected against writing (no write permission for anyone, or none for this process)
    // gives EACCES, as writing into it would.
    virtual int saveTarget(const std::string& path, std::string& target, std::optional<unsigned>& mode) = 0;

    // Creates `path`, which must not exist yet (EEXIST otherwise), for writing. The new file gets
    // the permission bits `mode`, or the usual ones of a new file when `mode` is empty.
    virtual int createNew(const std::string& path, std::optional<unsigned> mode, int& fd) = 0;

    // Writes some of `data`; `written` receives how much (it may be less than `size`).
    virtual int write(int fd, const char* data, std::size_t size, std::size_t& written) = 0;

    // Forces what was written onto the disk (fsync).
    virtual int flush(int fd) = 0;

    virtual int close(int fd) = 0;

    // Moves `from` onto `to` in one step, replacing a file at `to`.
    virtual int rename(const std::string& from, const std::string& to) = 0;

    virtual int remove(const std::string& path) = 0;
};

// The platform's own file system (POSIX calls).
class PosixFileSystem : public FileSystem {
public:
    ReadResult readFileKeepingPart(const std::string& path, std::uintmax_t limit) override;
    int saveTarget(const std::string& path, std::string& target, std::optional<unsigned>& mode) override;
    int createNew(const std::string& path, std::optional<unsigned> mode, int& fd) override;
    int write(int fd, const char* data, std::size_t size, std::size_t& written) override;
    int flush(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
};

// The file system that SaveCharacter and LoadCharacter use unless they are given another.
FileSystem& systemFileSystem();

// Reads a whole file; throws FileError ("File not found", "File access denied", ...).
std::string readWholeFile(FileSystem& fs, const std::string& path);

// Replaces (or creates) the file `path` with `bytes` so that a failure never destroys what was
// there: the bytes go into a new file beside it, which is flushed to the disk and only then
// renamed over the old one. On any failure the old file stays exactly as it was, the new file is
// removed, and FileError is thrown with the platform-style message.
void writeFileSafely(FileSystem& fs, const std::string& path, std::string_view bytes);

} // namespace folio
