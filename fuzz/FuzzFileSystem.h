#pragma once
// A file system in memory for the fuzz targets, so that the input reaches the program's file code
// (reading a whole file, its limits, a failure half-way, a save and its failures) and not only the
// parsers. The first bytes of the input say how the file system behaves; the rest is the content
// of every file it serves:
//   byte 0   how a read goes: read whole; the open fails (a missing file, one that is not a plain
//            file, a folder); the read fails after part of the file; the file states a size far
//            larger than it holds (so that a limit refuses it); the file shrinks as it is read
//   byte 1   the part read before a failure (in 255ths of the content), or the stated size's excess
//   byte 2   the save: which call of the saving fails (0: none), whether the target has two names
//            (the save then writes in place), and whether writes take only some of the bytes
// A shorter input is all content, read and saved without a failure.
#include "core/base/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace folio::fuzz {

class FuzzFileSystem : public FileSystem {
public:
    explicit FuzzFileSystem(std::string_view input)
    {
        if (input.size() >= kHeader) {
            read_ = static_cast<std::uint8_t>(input[0]);
            part_ = static_cast<std::uint8_t>(input[1]);
            save_ = static_cast<std::uint8_t>(input[2]);
            input.remove_prefix(kHeader);
        }
        content_ = input;
    }

    // What every file read holds.
    std::string_view content() const noexcept { return content_; }

    // Whether a read of the input's file fails after the file was opened.
    bool failsWhileReading() const noexcept { return read_ % 8 == 5; }

    // The files written so far, by name.
    std::map<std::string, std::string> files;

    ReadResult readFileKeepingPart(const std::string& path, std::uintmax_t limit) override
    {
        ReadResult result;
        if (const auto written = files.find(path); written != files.end()) {
            result.size = written->second.size();
            if (result.size > limit)
                result.error = EFBIG;
            else
                result.bytes = written->second;
            return result;
        }
        const std::size_t part = content_.size() * part_ / 255;
        switch (read_ % 8) {
        case 4: {
            static constexpr int kOpenErrors[] = {ENOENT, EACCES, EISDIR, EMFILE};
            result.error = kOpenErrors[part_ % 4];
            return result;
        }
        case 5:
            result.size = content_.size();
            result.bytes = content_.substr(0, part);
            result.error = EIO;
            result.failedWhileReading = true;
            return result;
        case 6: result.size = content_.size() + (std::uintmax_t{part_} << 20); break;
        case 7: result.size = content_.size() + part_; break;
        default: result.size = content_.size(); break;
        }
        if (result.size > limit) {
            result.error = EFBIG;
            return result;
        }
        result.bytes = content_;
        return result;
    }

    int saveTarget(const std::string& path, SaveTarget& target) override
    {
        if (int err = fails())
            return err;
        target = SaveTarget{};
        target.path = path;
        if (files.count(path)) {
            target.mode = 0644;
            target.names = (save_ & 0x40) ? 2 : 1;
        }
        return 0;
    }
    int createNew(const std::string& path, std::optional<unsigned>, int& fd) override
    {
        if (files.count(path))
            return EEXIST;
        if (int err = fails())
            return err;
        files[path];
        return open(path, fd);
    }
    int keepIdentity(int, const SaveTarget&) override { return fails(); }
    int openExisting(const std::string& path, int& fd) override
    {
        if (!files.count(path))
            return ENOENT;
        if (int err = fails())
            return err;
        return open(path, fd);
    }
    int reserve(int, std::size_t) override { return fails(); }
    int truncate(int fd, std::size_t size) override
    {
        if (int err = fails())
            return err;
        files[open_.at(fd).path].resize(size);
        return 0;
    }
    int write(int fd, const char* data, std::size_t size, std::size_t& written) override
    {
        written = 0;
        if (int err = fails())
            return err;
        Open& o = open_.at(fd);
        written = (save_ & 0x80) ? std::min<std::size_t>(size, 1 + size / 3) : size;
        std::string& file = files[o.path];
        file.replace(o.offset, std::min(written, file.size() - std::min(o.offset, file.size())), data,
                     written);
        o.offset += written;
        return 0;
    }
    int flush(int) override { return fails(); }
    int close(int fd) override
    {
        open_.erase(fd);
        return fails();
    }
    int rename(const std::string& from, const std::string& to) override
    {
        if (!files.count(from))
            return ENOENT;
        if (int err = fails())
            return err;
        files[to] = files[from];
        files.erase(from);
        return 0;
    }
    int link(const std::string& from, const std::string& to) override
    {
        if (!files.count(from))
            return ENOENT;
        if (files.count(to))
            return EEXIST;
        if (int err = fails())
            return err;
        files[to] = files[from];
        return 0;
    }
    int remove(const std::string& path) override { return files.erase(path) ? 0 : ENOENT; }
    int list(const std::string& dir, std::vector<std::string>& names) override
    {
        names.clear();
        for (const auto& [path, bytes] : files)
            if (directoryOf(path) == dir)
                names.push_back(nameOf(path));
        return 0;
    }
    bool processGone(long) override { return true; }

private:
    static constexpr std::size_t kHeader = 3; // the bytes that say how the file system behaves

    struct Open {
        std::string path;
        std::size_t offset = 0;
    };

    int open(const std::string& path, int& fd)
    {
        fd = nextFd_++;
        open_[fd] = Open{path};
        return 0;
    }

    // The failure of this call of the saving, if it is the one byte 2 names.
    int fails()
    {
        const int failing = save_ & 0x3f;
        return failing != 0 && ++calls_ == failing ? ENOSPC : 0;
    }

    std::uint8_t read_ = 0, part_ = 0, save_ = 0;
    std::string_view content_;
    std::map<int, Open> open_;
    int nextFd_ = 3;
    int calls_ = 0;
};

} // namespace folio::fuzz
