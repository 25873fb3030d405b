#pragma once
// The character file: the whole sheet as single-byte text, one value per line, every line ended
// by CR LF. A fixed head of 32 lines (priorities, attributes, characteristics, money and point
// totals, Edge, names), then the advantages, "GEAR" and the gear rows, "WEAPONS" and the weapon
// rows, "SKILLS" and the skill rows, and "END". After "END", where every reader of the format
// stops, a sheet whose advancement points or mode are not at their start values (0 total, "0"
// used, Creation) gets "ADVANCEMENT", the total, the points used and "Creation" or "Evolution";
// any other sheet's file ends with "END", as it always did.
//
// Loading adds to the sheet: single fields are overwritten, while the advantage list and the
// three tables keep their entries and receive the file's below them. The advancement total,
// points used and mode are overwritten only by a value the file holds well formed (a whole
// number from 0 up for the points, one of the two mode names); any other, and all three in a file
// without them, leave the sheet's value as it was. After a file that holds them, the points left
// are computed by the sheet's rule. The derived parts of the sheet (race, pools, characteristics, points
// used) are left to the caller, which runs the five priority change rules afterwards (CharacterDocument::load
// does).
#include "core/base/FileSystem.h"
#include "core/sheet/Sheet.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace folio {

// The largest character file that is read: far above any real character (one of 3,000 rows is
// about 215 KB), and a bound on what a file that is not a character file can cost.
constexpr std::uintmax_t kMaxCharacterBytes = 16 * 1024 * 1024;

// The message of a character file `path` of `size` bytes, more than kMaxCharacterBytes.
std::string tooLargeCharacterMessage(const std::string& path, std::uintmax_t size);

// The bytes of the character file `path`, read whole through `fs`. Throws FileError: the
// platform text alone ("File not found") when the file cannot be opened or read, and a message
// naming the file and its size when it is larger than kMaxCharacterBytes.
std::string readCharacterBytes(FileSystem& fs, const std::string& path);

// The bytes of the character file for the sheet.
std::string saveCharacterToBytes(const Sheet& sheet);

// Reads a character file's bytes into the sheet. Never fails: a file that is not a character
// file, or one that ends early, is read by the same rules.
//
// A line ends at CR; an LF directly after the CR belongs to the line end, while an LF alone is
// part of the line, as in every file the program writes. Only a file that holds no CR at all
// (its line ends turned into bare LFs by another tool) has its lines ended by LF. Reading beyond
// the end gives empty lines.
void loadCharacterFromBytes(Sheet& sheet, std::string_view bytes);

// Whether the bytes look like a character file: the five marker lines "BASIC", "ATTRIBUTES",
// "CHARACTERISTICS", "CREATIONDATA" and "ADVANTAGES" stand at their places in the head (lines 1,
// 7, 13, 18 and 32), read with the line rules of loadCharacterFromBytes. Every file that
// saveCharacterToBytes writes passes.
bool looksLikeCharacterFile(std::string_view bytes);

// Whether the bytes look like a character file (looksLikeCharacterFile) that was cut short: they
// end before the "END" line, read with the line rules and record by record as
// loadCharacterFromBytes reads them, or in the advancement lines after it ("ADVANCEMENT" with its
// three lines, the last one a mode's name). A file with nothing or other lines after "END" is
// whole. Every file that saveCharacterToBytes writes is whole.
bool characterFileCutShort(std::string_view bytes);

// The file format on disk, below the character document (CharacterDocument.h), which is what the
// windows and the command line open and save through.

// Writes the sheet to the file `fileName` (taken against the working directory when relative,
// symbolic links followed). An existing file is replaced only once the whole new content is on
// the disk; on failure it stays as it was and FileError is thrown ("File access denied",
// "Disk full", "I/O error %d", ...).
// An empty name names no file: nothing is written and the result is false; otherwise true.
bool writeCharacterFile(const Sheet& sheet, const std::string& fileName, FileSystem& fs = systemFileSystem());

// Reads the file `fileName` into the sheet by the rules of loadCharacterFromBytes, running no
// change rule of the priorities. A file that cannot be opened or read throws FileError ("File not
// found", ...) before the sheet changes at all.
// An empty name names no file: nothing is read and the result is false; otherwise true.
bool readCharacterFile(Sheet& sheet, const std::string& fileName, FileSystem& fs = systemFileSystem());

} // namespace folio
