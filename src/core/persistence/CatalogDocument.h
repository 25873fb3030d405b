#pragma once
// One catalog file being edited: its records as the reader sees the file's lines, in file order,
// the edits made to them with their undo history, and the file written back in its own format.
//
// The document is the file, not the catalog table: every record stands where the file has it,
// also one without a name (which the reader drops) or one that a missing line has shifted. What
// is saved is every field on its own line, CR LF after every line, the records in order and no
// Ctrl-Z, so the catalog reader reads back exactly the records of the document.
#include "core/base/FileSystem.h"
#include "core/catalog/CatalogCheck.h"
#include "core/catalog/CatalogKinds.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace folio {

// A field the file format cannot hold: a line break (CR or LF) or a Ctrl-Z in it.
struct UnwritableField {
    int record = 0;     // 0-based
    int field = 0;      // 0-based
    std::string reason; // one line: "holds a line break", "holds a Ctrl-Z"
};

// A save refused because a field cannot be written; the message names the file, the record
// (1-based, with its name) and the field's title.
class CatalogEditError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CatalogDocument {
public:
    using Record = std::vector<std::string>; // exactly the kind's linesPerRecord fields

    explicit CatalogDocument(CatalogKind kind);

    CatalogKind kind() const { return kind_; }
    int fieldCount() const; // the kind's lines per record
    // The file the document is read from and saved to; empty: none yet.
    const std::string& path() const { return path_; }

    // The file's bytes as the reader sees its lines, grouped into records in file order; a
    // cut-short last record gets empty fields for what is missing; nothing after a Ctrl-Z.
    // Replaces the content, empties the undo history, counts as saved; `path` is kept.
    void open(std::string path, std::string_view bytes);
    // Reads `path` through `fs` (at most kMaxCatalogBytes) and opens it; a file that cannot be
    // read whole throws FileError naming the file, with the document unchanged.
    void openFile(FileSystem& fs, std::string path);
    // A new, empty document for `path`, nothing written yet, without unsaved changes.
    void startNew(std::string path);

    const std::vector<Record>& records() const { return records_; }
    int recordCount() const { return static_cast<int>(records_.size()); }
    const std::string& field(int record, int field) const;
    // A record of empty fields, as an added empty record is.
    Record emptyRecord() const;

    // The title of a field's column: advantages Name, Description, Cost; gear Name, Cost,
    // Availability, Description; weapons the sheet's weapon titles (kWeaponTitles); skills Name,
    // Description, Class.
    static const char* fieldTitle(CatalogKind kind, int field);

    // Edits. Each is one undo step; an edit that changes nothing makes no step. A row outside the
    // table throws std::out_of_range, a record with more fields than the kind's
    // std::invalid_argument, both before anything changes.
    void setField(int record, int field, std::string value);
    // `at` in [0, recordCount()]; a record with fewer fields gets empty ones for the rest.
    void insertRecord(int at, Record record);
    // Any rows, in any order; a row named twice counts once.
    void removeRecords(std::vector<int> records);
    // Each row by `by` (+1 down, -1 up), the others closing up around them in their order;
    // nothing when any would leave the table.
    void moveRecords(std::vector<int> records, int by);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    void undo();
    void redo();
    // The rows to show as selected after the last edit, undo or redo: the edited field's row,
    // the inserted, moved or put back rows as they stand now; none after rows were removed.
    const std::vector<int>& changedRows() const { return changedRows_; }

    // Whether the records differ from what was opened or last saved (undoing back to it: not).
    bool isModified() const { return done_ != savedAt_; }

    // The file's bytes: every field on its own line, CR LF after every line, records in order,
    // no Ctrl-Z.
    std::string bytes() const;
    // The first field, in file order, that bytes() cannot hold as one line.
    std::optional<UnwritableField> firstUnwritable() const;
    // Refuses an unwritable field (CatalogEditError) before anything is written, then saves
    // through writeFileSafely (FileError on failure, the old file untouched, the document still
    // modified) and marks the document saved. save() with no path yet throws CatalogEditError.
    void save(FileSystem& fs);
    // The same, to `path`, which becomes the document's file once the save succeeded.
    void saveAs(FileSystem& fs, std::string path);

    // The catalog check of bytes() (checkCatalogBytes, named by path() or else the kind's file
    // name; `skillNames` as there). Where a finding stands in the table: placeOfLine of its line.
    std::vector<CatalogFinding> findings(const std::vector<std::string>* skillNames = nullptr) const;
    // The record and field (0-based) of a 1-based line of bytes(); (-1, -1) for line 0, a finding
    // about the whole file.
    static std::pair<int, int> placeOfLine(CatalogKind kind, int line);

private:
    // One undo step: what it changed, and only that. A step holds what is not in the table at
    // the time: the field's other value, or the records that are out of the table (removed, or
    // an insertion undone); applying it swaps them in and the table's out.
    struct Step {
        enum class Type { SetField, InsertRows, RemoveRows, MoveRows } type = Type::SetField;
        int record = 0, field = 0; // SetField
        std::string value;         // SetField: the value the field does not hold now
        std::vector<int> rows;     // Insert/RemoveRows: the records' rows in the table holding
                                   // them, ascending; MoveRows: the rows before the move, ascending
        std::vector<Record> out;   // Insert/RemoveRows: the records while out of the table
        int by = 0;                // MoveRows
    };

    void apply(Step& step, bool forward);
    void addStep(Step step);
    void write(FileSystem& fs, const std::string& path);

    CatalogKind kind_;
    std::string path_;
    std::vector<Record> records_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;                   // steps applied; steps_[done_..] can be redone
    std::optional<std::size_t> savedAt_ = 0; // done_ when saved; none when that state is gone
    std::vector<int> changedRows_;
};

} // namespace folio
