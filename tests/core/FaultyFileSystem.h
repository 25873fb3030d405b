#pragma once
// The real file system with one chosen call failing, for the tests of saving and loading. Writes
// go out in small pieces so that a save makes many write calls. A chosen call can also stop the
// program there, as a kill would: Killed is thrown and nothing of the save's own clean-up runs.
#include "core/base/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

namespace folio::test {

// What a kill leaves: the process gone in the middle of a call.
struct Killed {};

class FaultyFileSystem : public PosixFileSystem {
public:
    int failAt = -1;               // index of the call that fails; -1: none
    int killAt = -1;               // index of the call during which the program is killed; -1: none
    bool earlierSavesGone = false; // report every process as gone, as after a kill of this one
    int error = ENOSPC;
    int existsFor = 0;           // the first creations report that the name is taken
    bool folderReadOnly = false; // report every folder as one where no new file can be made
    int calls = 0;
    std::size_t chunk = 64;

    ReadResult readFileKeepingPart(const std::string& path, std::uintmax_t limit) override
    {
        if (fault()) {
            ReadResult failed;
            failed.error = error;
            return failed;
        }
        return PosixFileSystem::readFileKeepingPart(path, limit);
    }
    int saveTarget(const std::string& path, SaveTarget& target) override
    {
        const int err = PosixFileSystem::saveTarget(path, target);
        if (folderReadOnly)
            target.folderWritable = false;
        return err;
    }
    int createNew(const std::string& path, std::optional<unsigned> mode, int& fd) override
    {
        if (existsFor > 0) {
            --existsFor;
            return EEXIST;
        }
        return fault() ? error : PosixFileSystem::createNew(path, mode, fd);
    }
    int keepIdentity(int fd, const SaveTarget& target) override
    {
        return fault() ? error : PosixFileSystem::keepIdentity(fd, target);
    }
    int openExisting(const std::string& path, int& fd) override
    {
        return fault() ? error : PosixFileSystem::openExisting(path, fd);
    }
    int reserve(int fd, std::size_t size) override
    {
        return fault() ? error : PosixFileSystem::reserve(fd, size);
    }
    int truncate(int fd, std::size_t size) override
    {
        return fault() ? error : PosixFileSystem::truncate(fd, size);
    }
    int write(int fd, const char* data, std::size_t size, std::size_t& written) override
    {
        return fault() ? error : PosixFileSystem::write(fd, data, std::min(size, chunk), written);
    }
    int flush(int fd) override { return fault() ? error : PosixFileSystem::flush(fd); }
    int close(int fd) override
    {
        // A close that reports an error has still released the descriptor.
        const int result = PosixFileSystem::close(fd);
        return fault() ? error : result;
    }
    int rename(const std::string& from, const std::string& to) override
    {
        return fault() ? error : PosixFileSystem::rename(from, to);
    }

    bool processGone(long pid) override { return earlierSavesGone || PosixFileSystem::processGone(pid); }

private:
    bool fault()
    {
        if (calls == killAt) {
            ++calls;
            throw Killed{};
        }
        return calls++ == failAt;
    }
};

} // namespace folio::test
