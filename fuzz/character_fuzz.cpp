// Reads arbitrary bytes as a character file into a fresh sheet and writes the sheet out again.
// Whatever the bytes, reading must not crash, hang or break the sheet's own limits, the written
// file must end with "END", and reading the written file back and saving it again must give the
// very same bytes.
#include "core/persistence/CharacterFile.h"
#include "core/sheet/Sheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
    return 0;
}
