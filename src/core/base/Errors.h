#pragma once
// Typed errors of the core. The UI's general error handler shows their message.
#include <stdexcept>
#include <string>

namespace folio {

// A strict number conversion failed: "'%s' is not a valid integer value".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text);
    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

// A file operation failed; the message starts with the platform-style text
// ("File not found", "File access denied", "Disk full", "I/O error %d").
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    static FileError fromErrno(int err);
    // The platform text followed by the file it is about: File not found: "Hero.KSF".
    static FileError about(int err, const std::string& path);
};

// A command could not find what it needs (a name missing from its catalog table, for instance).
class LookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Memory ran out while the program was `doing` something ("loading \"Hero.KSF\""): the message
// is "Out of memory while " followed by it.
class OutOfMemory : public std::runtime_error {
public:
    explicit OutOfMemory(const std::string& doing);
};

} // namespace folio
