// Reads arbitrary bytes as a character file into a fresh sheet and writes the sheet out again.
// Whatever the bytes, reading must not crash, hang or break the sheet's own limits, the written
// file must end with "END", and reading the written file back and saving it again must give the
// very same bytes.
// The same bytes then go through the file code, served by a file system in memory whose reads
// and saves fail where the first bytes say (FuzzFileSystem.h): the document reads the file whole
// or reports an error naming it; a save either writes the whole file, which reads back as it was
// written, or reports an error naming it and leaves the old file or the new one in its place.
#include "FuzzFileSystem.h"

#include "core/base/Errors.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "core/sheet/Sheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool mentions(const std::exception& e, std::string_view file)
{
    return std::string_view(e.what()).find(file) != std::string_view::npos;
}

// The input as a character file read and saved through the file-system seam.
void throughTheFileCode(std::string_view input)
{
    folio::fuzz::FuzzFileSystem fs(input);
    folio::CharacterDocument document;
    document.setFileSystem(&fs);
    std::string bytes;
    try {
        bytes = document.readFile("Hero.KSF");
    } catch (const folio::FileError& e) {
        require(mentions(e, "Hero.KSF"));
        return;
    }
    require(bytes == fs.content()); // a read that succeeds gives the whole file
    document.load("Hero.KSF", bytes, folio::CharacterDocument::LoadMode::Replace);

    const std::string old = "an older character\r\n";
    fs.files["Saved.KSF"] = old;
    const std::string saved = folio::saveCharacterToBytes(document.sheet());
    try {
        require(document.saveAs("Saved.KSF"));
    } catch (const folio::FileError& e) {
        require(mentions(e, "Saved.KSF"));
        require(document.fileName() == "Hero.KSF");
        const std::string& target = fs.files["Saved.KSF"];
        const std::string_view message = e.what();
        if (message.find("only partly written") == std::string_view::npos)
            require(target == old || target == saved);
        // A save that stopped half-way in place says where the complete new content is.
        static constexpr std::string_view kKept = "the complete new content is in ";
        if (const auto at = message.find(kKept); at != std::string_view::npos) {
            std::string_view kept = message.substr(at + kKept.size());
            kept.remove_suffix(1); // the closing "."
            require(fs.files[std::string(kept)] == saved);
        }
        return;
    }
    require(fs.files["Saved.KSF"] == saved && document.fileName() == "Saved.KSF" && !document.isModified());
    require(document.readFile("Saved.KSF") == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    folio::Sheet sheet;
    folio::loadCharacterFromBytes(sheet, std::string_view(reinterpret_cast<const char*>(data), size));

    for (folio::IntField* f : sheet.priorities())
        if (f->value() < 0 || f->value() > 4)
            std::abort();
    for (folio::IntField* f : sheet.attributes())
        if (f->value() < 0 || f->value() > f->upper())
            std::abort();
    for (const folio::Grid* g : {&sheet.gear, &sheet.weapons, &sheet.skills})
        if (g->rowCount() < 2)
            std::abort();

    // The file ends with its "END" line, or with the advancement lines after it when the points
    // or the mode are away from their start values.
    std::string tail = "END\r\n";
    if (sheet.advancementTotal.value() != 0 || sheet.advancementUsed != "0" ||
        sheet.mode != folio::Mode::Creation)
        tail += "ADVANCEMENT\r\n" + std::to_string(sheet.advancementTotal.value()) + "\r\n" +
                sheet.advancementUsed + "\r\n" +
                (sheet.mode == folio::Mode::Evolution ? "Evolution" : "Creation") + "\r\n";
    const std::string saved = folio::saveCharacterToBytes(sheet);
    if (!saved.ends_with(tail))
        std::abort();

    // What was written reads back to the same single fields, and saving that gives the same
    // bytes again: every save is readable.
    folio::Sheet again;
    folio::loadCharacterFromBytes(again, saved);
    if (again.characterName != sheet.characterName || again.startingCash != sheet.startingCash ||
        again.build.value() != sheet.build.value() ||
        again.advancementTotal.value() != sheet.advancementTotal.value() ||
        again.advancementUsed != sheet.advancementUsed || again.advancementLeft != sheet.advancementLeft ||
        again.mode != sheet.mode)
        std::abort();
    if (folio::saveCharacterToBytes(again) != saved)
        std::abort();

    throughTheFileCode(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
