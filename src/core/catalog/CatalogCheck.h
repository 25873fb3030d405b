#pragma once
// The catalog check: what looks wrong in a catalog file, by file, line and record, without
// changing how anything is read (the reader reads exactly as before; nothing is refused).
//
// It sees lines, records and fields exactly as the reader does (CatalogReader.h): a line ends at a
// carriage return, one line feed right after it is skipped, a line feed alone belongs to the
// field, a Ctrl-Z ends the file, and a record is the kind's number of lines. What it reports:
// - line ends: line feeds without carriage returns, a Ctrl-Z before the end;
// - record shape: a record cut short at the end; a cost that is not a whole number; a code or
//   class field holding what looks like another field; and, when from some line on the records fit
//   only when read one or more lines earlier or later, one finding that names the place of the
//   missing or extra line (the records after it are then checked as they were meant);
// - values: an availability code that is none of the 17, a class not spelled exactly, an empty
//   name, blanks around a name, a name that stands twice, a weapon skill that is not in the skill
//   catalog, a value longer than the windows show;
// - files: a catalog found nowhere or that cannot be read.
// An error is a place where the program will read something other than what the player meant; a
// warning is the rest.
#include "core/catalog/CatalogKinds.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

enum class FindingSeverity { Error, Warning };

struct CatalogFinding {
    CatalogKind kind;
    std::string file; // the catalog's file name as messages name it: the path it was read from, as
                      // the reader opens it ("gear.Dat" in the working folder, the full path in
                      // another folder); the descriptor's name when it was found nowhere
    int line = 0;     // 1-based line of the file, as the reader counts lines; 0: the whole file
    int record = 0;   // 1-based record the reader reads that line into; 0: none
    FindingSeverity severity = FindingSeverity::Warning;
    std::string message; // one line, Windows-1252 like all core text, without file and line
};

// The longest value of a short field (a name, a weapon's skill, damage, ranges and ammunition)
// that the windows show whole: a table column widens for a value of at most 48 average
// characters (the weapon catalog table and the sheet's tables, which the bought rows go into;
// see kLongValueCharacters of the column fit) and cuts a longer one. Descriptions have no limit:
// the dialogs' description box and the Info box wrap and scroll, so a description shows whole.
inline constexpr std::size_t kMaxShownValueLength = 48;

// The findings of one catalog's bytes, in line order (findings about the whole file first).
// `skillNames`: the names of the skill catalog, for the weapons' skill check (null or none: that
// check is skipped).
std::vector<CatalogFinding> checkCatalogBytes(CatalogKind kind, std::string_view bytes,
                                              std::string_view fileName,
                                              const std::vector<std::string>* skillNames = nullptr);

// The names of the records of a catalog's bytes as the check reads them (past a missing or extra
// line, as the player meant them): of the skill catalog, for checkCatalogBytes' skill check.
std::vector<std::string> catalogNames(CatalogKind kind, std::string_view bytes);

// The catalog of `kind` where the program would read it (locateCatalogFile, with the reader's
// limits); a file found nowhere or unreadable is one finding (error) whose message is the
// reader's own FileError text. Weapons are checked against the skill catalog's names when that
// file can be read.
std::vector<CatalogFinding> checkCatalogFile(CatalogKind kind);

// All four, in descriptor order.
std::vector<CatalogFinding> checkAllCatalogs();

// "gear.Dat: 2 errors, 1 warning \x97 line 10: <message>", naming the first error, otherwise the
// first warning; empty for no findings. For the findings of one file.
std::string findingsSummary(const std::vector<CatalogFinding>& findings);

// The errors and the warnings among `findings`, both counted: "2 errors, 1 warning", "0 errors,
// 0 warnings".
std::string findingsCount(const std::vector<CatalogFinding>& findings);

// "gear.Dat:10: error: <message>"; "gear.Dat: error: <message>" when the line is 0.
std::string formatFinding(const CatalogFinding& finding);

} // namespace folio
