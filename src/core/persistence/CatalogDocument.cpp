/*
 * Keeps a catalog file in memory as rows of text fields, one field per file line, and turns it
 * back into bytes for saving and checking. Opening cuts the lines into records and resets the
 * history. An edit checks its arguments, describes itself as a step and hands it to addStep, which
 * applies and records it; undo and redo run the same steps through apply. The count of applied
 * steps is compared with the count at the last save, so undoing back to the saved state clears the
 * modified mark.
 */
#include "core/persistence/CatalogDocument.h"

#include "core/base/Errors.h"
#include "core/catalog/CatalogReader.h"
#include "core/persistence/SafeSave.h"

#include <algorithm>
#include <cerrno>

namespace folio {

namespace {

// The bytes a field cannot hold: the line ends of the file and the Ctrl-Z that ends it.
constexpr std::string_view kUnwritable = "\r\n\x1a";
constexpr char kCatalogEnd = '\x1a';

// Each list follows the order of a record's lines in the file, since a field number is used
// directly as the index here.
constexpr const char* kAdvantageTitles[] = {"Name", "Description", "Cost"};
constexpr const char* kGearTitles[] = {"Name", "Cost", "Availability", "Description"};
constexpr const char* kSkillTitles[] = {"Name", "Description", "Class"};

std::span<const char* const> titlesOf(CatalogKind kind)
{
    switch (kind) {
    case CatalogKind::Advantages: return kAdvantageTitles;
    case CatalogKind::Gear: return kGearTitles;
    case CatalogKind::Weapons: return kWeaponTitles;
    case CatalogKind::Skills: return kSkillTitles;
    }
    return {};
}

// The rows sorted, each once.
std::vector<int> sortedOnce(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// "record 12 ("Rope")": the record as a message names it, by its 1-based number and its name up
// to a character that cannot stand in a message line.
std::string recordForMessage(const std::vector<std::string>& record, int index)
{
    std::string out = "record " + std::to_string(index + 1);
    const std::string& name = record.front();
    const std::string shown = name.substr(0, name.find_first_of(kUnwritable));
    // A name that starts with an unwritable character leaves nothing to quote, so only the number
    // is given; "(without a name)" is kept for a name that is really empty.
    if (shown.empty())
        return out + (name.empty() ? " (without a name)" : "");
    return out + " (\"" + shown + (shown.size() < name.size() ? "..." : "") + "\")";
}

} // namespace

CatalogDocument::CatalogDocument(CatalogKind kind) : kind_(kind)
{
}

int CatalogDocument::fieldCount() const
{
    return catalogDescriptor(kind_).linesPerRecord;
}

void CatalogDocument::open(std::string path, std::string_view bytes)
{
    const auto fields = static_cast<std::size_t>(fieldCount());
    // Without a Ctrl-Z, find returns npos and substr keeps all the bytes.
    const std::vector<std::string_view> lines = catalogLines(bytes.substr(0, bytes.find(kCatalogEnd)));
    // Rounds up, so a cut-short record still gets a row: 7 lines at 3 fields make (7 + 2) / 3 = 3
    // records, the last with one field filled and two empty.
    std::vector<Record> records((lines.size() + fields - 1) / fields, Record(fields));
    for (std::size_t i = 0; i < lines.size(); ++i)
        records[i / fields][i % fields].assign(lines[i]);
    // The members change only after the records are complete, so an exception while building them
    // leaves the old document as it was.
    path_ = std::move(path);
    records_ = std::move(records);
    steps_.clear();
    done_ = 0;
    savedAt_ = 0;
    changedRows_.clear();
}

void CatalogDocument::openFile(FileSystem& fs, std::string path)
{
    const FileSystem::ReadResult read = fs.readFileKeepingPart(path, kMaxCatalogBytes);
    // Too large a file has its own message, which needs the size; other errors go by their code.
    if (read.error == EFBIG)
        throw FileError(tooLargeCatalogMessage(path, read.size));
    if (read.error != 0)
        throw FileError::about(read.error, path);
    open(std::move(path), read.bytes);
}

void CatalogDocument::startNew(std::string path)
{
    open(std::move(path), {});
}

const std::string& CatalogDocument::field(int record, int field) const
{
    // Both at() calls check the range and throw std::out_of_range; setField relies on this to
    // refuse a bad row or field before it makes a step.
    return records_.at(static_cast<std::size_t>(record)).at(static_cast<std::size_t>(field));
}

CatalogDocument::Record CatalogDocument::emptyRecord() const
{
    return Record(static_cast<std::size_t>(fieldCount()));
}

const char* CatalogDocument::fieldTitle(CatalogKind kind, int field)
{
    return titlesOf(kind)[static_cast<std::size_t>(field)];
}

// ---- edits and their undo steps

void CatalogDocument::setField(int record, int field, std::string value)
{
    if (this->field(record, field) == value)
        return;
    Step step;
    step.type = Step::Type::SetField;
    step.record = record;
    step.field = field;
    step.value = std::move(value);
    addStep(std::move(step));
}

void CatalogDocument::insertRecord(int at, Record record)
{
    // `at` equal to recordCount() is allowed and appends the record.
    if (at < 0 || at > recordCount())
        throw std::out_of_range("insertRecord: row " + std::to_string(at) + " outside the table");
    if (record.size() > static_cast<std::size_t>(fieldCount()))
        throw std::invalid_argument("insertRecord: a record of " + std::to_string(record.size()) +
                                    " fields, more than the catalog's " + std::to_string(fieldCount()));
    record.resize(static_cast<std::size_t>(fieldCount()));
    Step step;
    step.type = Step::Type::InsertRows;
    step.rows = {at};
    step.out.push_back(std::move(record));
    addStep(std::move(step));
}

void CatalogDocument::removeRecords(std::vector<int> records)
{
    // apply walks the table once and compares each row with the next entry of the list only, so
    // the rows must be ascending and distinct: with {1, 1, 3} the second 1 would never match and
    // row 3 would stay.
    records = sortedOnce(std::move(records));
    if (records.empty())
        return;
    if (records.front() < 0 || records.back() >= recordCount())
        throw std::out_of_range("removeRecords: a row outside the table");
    Step step;
    step.type = Step::Type::RemoveRows;
    step.rows = std::move(records);
    addStep(std::move(step));
}

void CatalogDocument::moveRecords(std::vector<int> records, int by)
{
    records = sortedOnce(std::move(records));
    if (records.empty() || by == 0)
        return;
    if (records.front() < 0 || records.back() >= recordCount())
        throw std::out_of_range("moveRecords: a row outside the table");
    // With the rows sorted, the first and last decide for all of them. The move is all or nothing:
    // rows {0, 2} by -1 stay put, although row 2 alone could move.
    if (records.front() + by < 0 || records.back() + by >= recordCount())
        return;
    Step step;
    step.type = Step::Type::MoveRows;
    step.rows = std::move(records);
    step.by = by;
    addStep(std::move(step));
}

void CatalogDocument::addStep(Step step)
{
    // Applied before it is stored, so the step goes into the history already holding what the edit
    // took out of the table.
    apply(step, true);
    // Saved at 3 steps, undone to 1, then edited twice: done_ would be 3 again with other content
    // and pass for saved. The test needs done_ from before the increment.
    if (savedAt_ && *savedAt_ > done_)
        savedAt_.reset(); // the saved state was undone and is now replaced: no way back to it
    // Drops the undone steps; a new edit ends the chance to redo them.
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    ++done_;
}

void CatalogDocument::undo()
{
    if (!canUndo())
        return;
    // done_ counts applied steps, so the last applied one is at done_ - 1; redo takes the step at
    // done_ and counts it afterwards.
    --done_;
    apply(steps_[done_], false);
}

void CatalogDocument::redo()
{
    if (!canRedo())
        return;
    apply(steps_[done_], true);
    ++done_;
}

// Applies a step (forward: as made; otherwise undone), each kind in one pass over the table.
void CatalogDocument::apply(Step& step, bool forward)
{
    changedRows_.clear();
    switch (step.type) {
    case Step::Type::SetField:
        // The swap serves both directions: each time the step is left with the value that the
        // table just gave up.
        std::swap(records_[static_cast<std::size_t>(step.record)][static_cast<std::size_t>(step.field)],
                  step.value);
        changedRows_ = {step.record};
        return;
    case Step::Type::InsertRows:
    case Step::Type::RemoveRows:
        // True for an insertion made or a removal undone; both put records back into the table.
        if ((step.type == Step::Type::InsertRows) == forward) {
            // The records in step.out go to their rows of the longer table.
            std::vector<Record> table;
            table.reserve(records_.size() + step.out.size());
            auto old = records_.begin();
            std::size_t next = 0;
            while (table.size() < records_.size() + step.out.size()) {
                // table.size() is the row filled next, and step.rows counts rows of the longer
                // table: rows {1, 3} with X, Y put into A B C give A X B Y C.
                if (next < step.rows.size() && static_cast<std::size_t>(step.rows[next]) == table.size())
                    table.push_back(std::move(step.out[next++]));
                else
                    table.push_back(std::move(*old++));
            }
            records_ = std::move(table);
            step.out.clear();
            changedRows_ = step.rows;
        } else {
            // The records of step.rows leave the table for step.out; the others close up.
            step.out.clear();
            std::size_t kept = 0, next = 0;
            for (std::size_t r = 0; r < records_.size(); ++r) {
                if (next < step.rows.size() && static_cast<std::size_t>(step.rows[next]) == r) {
                    step.out.push_back(std::move(records_[r]));
                    ++next;
                } else {
                    if (kept != r) // a vector moved onto itself would be emptied
                        records_[kept] = std::move(records_[r]);
                    ++kept;
                }
            }
            records_.resize(kept);
        }
        return;
    case Step::Type::MoveRows: {
        // The moved rows go to their new places in their order; the others fill the rest in theirs.
        const int by = forward ? step.by : -step.by;
        std::vector<int> from = step.rows;
        if (!forward)
            for (int& r : from)
                r += step.by;
        // Rows {1, 2} by +1 in A B C D: moved marks 1 and 2, target marks 2 and 3. A goes to 0, B
        // to 2, C to 3 and D to the free place 1, giving A D B C.
        std::vector<char> moved(records_.size(), 0), target(records_.size(), 0);
        for (int r : from) {
            moved[static_cast<std::size_t>(r)] = 1;
            target[static_cast<std::size_t>(r + by)] = 1;
        }
        std::vector<Record> table(records_.size());
        std::size_t movedTo = 0, otherTo = 0;
        for (std::size_t r = 0; r < records_.size(); ++r) {
            // Each group has its own cursor that only advances, which keeps the order within the
            // group; there are as many targets as moved rows, so a place is found for every
            // record.
            std::size_t& to = moved[r] ? movedTo : otherTo;
            while (target[to] != moved[r])
                ++to;
            table[to++] = std::move(records_[r]);
        }
        records_ = std::move(table);
        for (int r : from)
            changedRows_.push_back(r + by);
        return;
    }
    }
}

// ---- the file

std::string CatalogDocument::bytes() const
{
    // Adds up the exact size first, two bytes per field for CR LF, so the text is built without
    // reallocating.
    std::size_t size = 0;
    for (const Record& record : records_)
        for (const std::string& field : record)
            size += field.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Record& record : records_)
        for (const std::string& field : record)
            out.append(field).append("\r\n");
    return out;
}

std::optional<UnwritableField> CatalogDocument::firstUnwritable() const
{
    for (std::size_t r = 0; r < records_.size(); ++r)
        for (std::size_t f = 0; f < records_[r].size(); ++f) {
            const std::string& value = records_[r][f];
            const std::size_t bad = value.find_first_of(kUnwritable);
            if (bad != std::string::npos)
                return UnwritableField{static_cast<int>(r), static_cast<int>(f),
                                       value[bad] == kCatalogEnd ? "holds a Ctrl-Z" : "holds a line break"};
        }
    return std::nullopt;
}

void CatalogDocument::write(FileSystem& fs, const std::string& path)
{
    if (const auto bad = firstUnwritable()) {
        // The reason's wording selects the explanation below, so it must stay the same as in
        // firstUnwritable.
        const bool lineBreak = bad->reason == "holds a line break";
        throw CatalogEditError(
            "Cannot save \"" + path + "\": the field \"" + fieldTitle(kind_, bad->field) + "\" of " +
            recordForMessage(records_[static_cast<std::size_t>(bad->record)], bad->record) + " " +
            bad->reason +
            (lineBreak ? ", and each field of a catalog file is one line"
                       : ", which would end the catalog file there") +
            ". Nothing was written.");
    }
    // A failed write throws here, so savedAt_ keeps its old value and the document still counts as
    // modified.
    writeFileSafely(fs, path, bytes());
    savedAt_ = done_;
}

void CatalogDocument::save(FileSystem& fs)
{
    if (path_.empty())
        throw CatalogEditError(std::string("The new ") + catalogDescriptor(kind_).fileName +
                               " catalog has no file yet: save it under a name first.");
    write(fs, path_);
}

void CatalogDocument::saveAs(FileSystem& fs, std::string path)
{
    // The path is taken over only after the write; when that throws, the document stays with its
    // former file.
    write(fs, path);
    path_ = std::move(path);
}

// ---- the check

std::vector<CatalogFinding> CatalogDocument::findings(const std::vector<std::string>* skillNames) const
{
    // Checks the current records, unsaved edits included, not the file on disk.
    return checkCatalogBytes(kind_, bytes(), path_.empty() ? catalogDescriptor(kind_).fileName : path_,
                             skillNames);
}

std::pair<int, int> CatalogDocument::placeOfLine(CatalogKind kind, int line)
{
    if (line <= 0)
        return {-1, -1};
    const int fields = catalogDescriptor(kind).linesPerRecord;
    return {(line - 1) / fields, (line - 1) % fields};
}

} // namespace folio
