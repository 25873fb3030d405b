#pragma once
// The catalog readers: the four plain-text catalog files read into their catalog tables.
//
// File format: single-byte text, one field per line, a fixed number of lines per record and no
// header. A line ends at a carriage return; one line feed right after it is skipped, while a line
// feed alone belongs to the field. A Ctrl-Z byte ends the file. Reading past the end gives empty
// fields, so a cut-short last record keeps the fields that are there.
#include "core/base/Grid.h"
#include "core/base/TableRoutines.h"
#include "core/catalog/CatalogKinds.h"
#include "core/catalog/Catalogs.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

// The largest catalog file that is read: far above any real catalog, and a bound on what a file
// that is not a catalog at all can cost.
constexpr std::uintmax_t kMaxCatalogBytes = 64 * 1024 * 1024;

// The lines of catalog text as the reader reads them: a line ends at a carriage return, and one
// line feed right after it is skipped; a last line without a carriage return ends with the text.
// The text is taken whole: a Ctrl-Z in it is cut off before, by whoever reads it as a file.
std::vector<std::string_view> catalogLines(std::string_view text);

// The message of a catalog file `path` of `size` bytes, more than kMaxCatalogBytes.
std::string tooLargeCatalogMessage(const std::string& path, std::uintmax_t size);

// Empties every cell of the table, a title row included, and sets its row count to 2.
void clearTable(Grid& table);

// Writes the weapon catalog's column titles (the sheet's weapon titles, kWeaponTitles) into row 0 of its
// table.
void writeWeaponTitles(Grid& table);

// Puts the records held in `bytes` into the table, record by record, by the growth rule: before
// each record, if the first data row already has a name, one empty row is added at the end; the
// record then goes into the first data row, from the top, whose name cell is empty. Fields beyond
// the table's columns are dropped. With `complete` false the bytes are the part of a file read
// before a read error: only the lines ended in them count, and reading stops after the last one.
// Returns the number of records put into the table.
int appendCatalogRecords(Grid& table, std::string_view bytes, int fieldsPerRecord, bool complete = true);

// The finish of a reader: the table of a sorted kind (advantages, gear, skills) is sorted by name
// with sortGrid (below the kind's title row, if it has one), which first removes the rows without
// a name; the weapon table is only cleaned up (removeEmptyRows) and keeps the file's order.
void finishCatalog(Grid& table, CatalogKind kind, SortProgress* progress = nullptr);

// The reader working on bytes in memory: appendCatalogRecords with the kind's record length,
// then finishCatalog. Appends to what the table holds, like appendCatalogFile.
void readCatalogBytes(Grid& table, CatalogKind kind, std::string_view bytes,
                      SortProgress* progress = nullptr);

// The name under which a catalog file is opened in the working directory: the exact name when a
// file of that name exists, otherwise the first (in byte order) directory entry whose name differs
// from it only in letter case, otherwise the exact name (whose open then fails).
std::string resolveCatalogFile(std::string_view fileName);

// The folders where a catalog file is looked for after the working directory, in this order:
// the catalog folder (the folder the program was started in, or one given on the command line or
// remembered) and the folder of the sample catalogs installed with the program. The program sets
// them at start-up, as absolute paths; an empty folder (the default) is not looked in.
void setCatalogFolder(std::string folder);
void setInstalledCatalogFolder(std::string folder);
const std::string& catalogFolder();
const std::string& installedCatalogFolder();

// Where a catalog file was found, and where it was looked for.
struct CatalogLocation {
    std::string path;                  // the file to open; empty when it was found nowhere
    std::vector<std::string> lookedIn; // the folders looked in, up to the one it was found in
};

// Looks for a catalog file in the working directory, then in the catalog folder, then in the
// installed catalog folder (each folder once), in each by resolveCatalogFile's letter-case rule.
// A file in the working directory is opened by its bare name, as it always was.
CatalogLocation locateCatalogFile(std::string_view fileName);

// The reader (appendCatalogFile / populateForms of the dialogs): reads the kind's catalog file (see
// locateCatalogFile) and appends its records to the table, then finishes it. Does not clear the
// table. Throws FileError, whose message starts with the platform text and names the file and
// where it was looked for: File not found: "gear.Dat" (looked in /home/ann/chars, /home/ann/cat)
// for a missing file, File access denied: "gear.Dat" (in /home/ann/chars) for anything but a
// plain file (a directory, a pipe, a device), and a message naming the file and its size for a
// file larger than kMaxCatalogBytes, all with the table unchanged; a read failure in the middle
// keeps the records read so far and skips the finish. Memory running out gives OutOfMemory
// ("Out of memory while reading the catalog file "gear.Dat" (in /home/ann/cat)"), the table
// then unchanged or, once records went into it, empty.
void appendCatalogFile(Grid& table, CatalogKind kind, SortProgress* progress = nullptr);

// Loading, as a dialog does at each activation: clearTable, then the reader. The weapon dialog
// writes its titles between the two (see WeaponPurchase). On a missing file the table is left
// cleared, and FileError is thrown.
void loadCatalog(Grid& table, CatalogKind kind, SortProgress* progress = nullptr);

// The reads below work on a table of `catalogs`, drive its sort progress, and tell its observers
// that the table was read, also when the read fails.

// Loading a catalog of the dialogs into its table in `catalogs`: as loadCatalog above, the weapon
// table with its column titles written after emptying it.
void loadCatalog(Catalogs& catalogs, CatalogKind kind);

// Reading the catalog again for a command that needs fresh content (the Info commands of the
// advantage list and the gear table, and loading a character file): the table's records are
// replaced by the file's, so a catalog is never held twice. The file is opened before the table
// is touched, so a missing file throws FileError and leaves the table as it was. The weapon
// table keeps its column titles.
void reloadCatalog(Catalogs& catalogs, CatalogKind kind);

// Every catalog read again in the order of kCatalogDescriptors (advantages, gear, weapons,
// skills), as the Load command does before it reads a character file. Stops at the first failure
// (FileError); the catalogs after it are not read.
void reloadAllCatalogs(Catalogs& catalogs);

} // namespace folio
