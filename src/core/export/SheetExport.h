#pragma once
// What leaves the program as a file besides paper: one SheetExport per format (the PDF, drawn in
// the gui layer; text formats here in the core), and the list the print dialog and the command
// line look a format up in.
#include "core/base/FileSystem.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

class Sheet;

// The paper a PDF is laid out on.
enum class PdfPaper { A4, Letter };

// What an export may be asked for; each format takes what applies to it and leaves the rest.
struct ExportOptions {
    PdfPaper paper = PdfPaper::A4; // the PDF's paper
};

// A sheet that could not be exported.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One format a sheet can leave the program as.
class SheetExport {
public:
    virtual ~SheetExport() = default;

    // The format's name as the program speaks of it ("PDF").
    virtual std::string name() const = 0;
    // The usual suffix of its files, with the dot (".pdf").
    virtual std::string suffix() const = 0;
    // The bytes of the sheet's file in this format. Throws ExportError.
    virtual std::string render(const Sheet& sheet, const ExportOptions& options) const = 0;

    // Writes render()'s bytes as the file `path` (a name as the file system takes it) by the safe
    // save that character files take (writeFileSafely): an existing file is replaced only once the
    // new one is complete, and a pipe or device, or another user's link in a shared folder, is
    // refused. On failure the old file stays as it was and FileError naming the file is thrown.
    void write(const Sheet& sheet, const std::string& path, const ExportOptions& options,
               FileSystem& fs = systemFileSystem()) const;
};

// The formats a sheet can be exported as, in the order they were added. Names and suffixes are
// found regardless of letter case ("pdf", "Hero.PDF").
class SheetExports {
public:
    void add(std::unique_ptr<SheetExport> format);

    // The format of that name, or nullptr.
    const SheetExport* byName(std::string_view name) const;
    // The format whose files end in `suffix` (with the dot), or nullptr.
    const SheetExport* bySuffix(std::string_view suffix) const;

    const std::vector<std::unique_ptr<SheetExport>>& formats() const { return formats_; }

private:
    std::vector<std::unique_ptr<SheetExport>> formats_;
};

} // namespace folio
