#pragma once
// The recovery copy of a running program's character: while the sheet differs from its file, the
// program keeps a copy of it in a folder of the user's own, so that a program that died (killed,
// crashed, the machine stopped) leaves the player's work behind for the next start.
//
// Each program has a copy of its own, "<process>.recovery", and holds a lock on "<process>.lock"
// while it runs; a copy whose lock nobody holds was left by a program that ended without removing
// it. A copy is the character file's bytes after a head of three lines: a marker, the character's
// file name, and when it was kept (seconds since 1970).
//
// Beside it, "<process>.open" names the character file the program has open, so that another
// program of the same user opening that file can say so.
#include <cstdint>
#include <string>
#include <vector>

namespace folio {

struct LostCharacter {
    std::string copy;     // the copy's path
    std::string fileName; // the character's file; empty when it had none
    std::int64_t keptAt = 0;
    std::string bytes; // the character file's content
};

class RecoveryCopy {
public:
    // This program's copy in `folder`, which is made (owner only) when missing. Throws FileError
    // when the folder cannot be made or the lock cannot be taken.
    explicit RecoveryCopy(std::string folder);
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Keeps `bytes` (a character file) of the character whose file is `fileName`, through the
    // safe save: the copy is the old one or the new one, never a part. Throws FileError.
    void keep(const std::string& bytes, const std::string& fileName, std::int64_t now);
    // Removes this program's copy, if there is one.
    void drop();
    bool kept() const noexcept { return kept_; }

    // The character file this program has open (its path; empty: none), for the other programs
    // to see. Throws FileError.
    void markOpen(const std::string& fileName);
    // Whether another running program has the character file `path` open (the same file, by
    // whatever name).
    bool openElsewhere(const std::string& path) const;

    // The copies that programs ended without removing, the newest first. A copy that cannot be
    // read is left out.
    std::vector<LostCharacter> lost() const;
    // Removes a lost copy (restored or discarded).
    static void forget(const LostCharacter& lost);

private:
    std::string folder_;
    std::string copy_;
    std::string lock_;
    std::string open_;
    int lockFd_ = -1;
    bool kept_ = false;
};

} // namespace folio
