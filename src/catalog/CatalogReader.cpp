#include "catalog/CatalogReader.h"

#include "catalog/CatalogLanes.h"
#include "catalog/CatalogRecords.h"
#include "catalog/TwoLanes.h"

#include "sheet/Errors.h"
#include "sheet/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folio {

namespace {

constexpr CatalogLayout kLayouts[] = {
    {CatalogKind::Advantages, "Advan.dat", 3, true},
    {CatalogKind::Gear, "gear.Dat", 4, true},
    {CatalogKind::Weapons, "Weapon.Dat", 10, false},
    {CatalogKind::Skills, "Skills.Dat", 3, true},
};

// What is done with a file's bytes while they come in, each piece while it is fresh in the cache:
// they are compared with the bytes of an earlier read (`previous`, if any), and their records are
// found (for a catalog of `fieldsPerRecord` fields, if not 0) and ordered (by name, when `sorted`)
// unless they are those earlier bytes.
struct ReadAlong {
    int fieldsPerRecord = 0;
    bool sorted = false;
    const FileBytes* previous = nullptr;
};

// What reading a whole file gave: its bytes, and the errno of a read or close that failed; whether
// the bytes are those of `previous`; and, after a clean read that found them, its records in the
// order of the table's rows.
struct FileContent {
    std::shared_ptr<FileBytes> bytes = std::make_shared<FileBytes>();
    int readError = 0;
    int closeError = 0;
    bool sameAsPrevious = false;
    std::optional<CatalogOrder> order;
};

// A file open for reading, closed when it goes out of scope unless it was closed before.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const noexcept { return fd_; }
    // Closes the file: 0, or the errno of a close that failed.
    int close() noexcept
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Reads a large regular file of `size` bytes in two lanes (see CatalogLanes.h). False when the
// file did not read as its size said: it is then read again from its start, as any other file.
bool readInTwoLanes(OpenFile& file, std::size_t size, const ReadAlong& along, FileContent& content)
{
    FileBytes& buf = *content.bytes;
    buf.reserve(size + 1);
    std::optional<std::string_view> previous;
    if (along.previous)
        previous = along.previous->view();
    TwoLaneRead read =
        readCatalogInTwoLanes(file.fd(), buf.data(), size, previous, along.fieldsPerRecord, along.sorted);
    if (read.outcome == TwoLaneRead::Outcome::Unread)
        return false; // pread leaves the file's offset at its start
    buf.setSize(size);
    content.closeError = file.close();
    content.sameAsPrevious = read.outcome == TwoLaneRead::Outcome::Same;
    if (content.closeError == 0)
        content.order = std::move(read.order);
    return true;
}

// Opens the file for reading (a failed open throws at once), reads it whole, kCatalogReadPiece bytes
// at a time, and closes it.
FileContent readWholeFile(const std::string& name, const ReadAlong& along = {})
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError::fromErrno(errno);
    OpenFile file(fd);
    FileContent content;
    struct stat st {};
    std::size_t capacity = 64 * 1024;
    if (::fstat(fd, &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw FileError::fromErrno(EISDIR);
        if (S_ISREG(st.st_mode) && st.st_size >= 0)
            capacity = static_cast<std::size_t>(st.st_size) + 1; // +1 to see the end in one call
        const auto size = static_cast<std::size_t>(st.st_size);
        if (S_ISREG(st.st_mode) && along.fieldsPerRecord > 0 && size >= kTwoLaneCatalogBytes &&
            size <= kMaxIndexedText && twoLanesRunTogether()) {
            if (readInTwoLanes(file, size, along, content))
                return content;
            content.bytes->setSize(0);
        }
    }
    // The records are looked for once the bytes differ from the earlier ones.
    std::optional<RecordIndexer> indexer;
    bool same = along.previous != nullptr;
    FileBytes& buf = *content.bytes;
    buf.reserve(capacity);
    std::size_t length = 0;
    for (;;) {
        buf.setSize(length);
        if (length == buf.capacity())
            buf.reserve(buf.capacity() * 2);
        const ssize_t n = ::read(fd, buf.data() + length, std::min(buf.capacity() - length, kCatalogReadPiece));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            content.readError = errno;
            break;
        }
        if (n == 0)
            break;
        const auto got = static_cast<std::size_t>(n);
        if (same)
            same = length + got <= along.previous->size() &&
                   std::memcmp(along.previous->data() + length, buf.data() + length, got) == 0;
        length += got;
        if (!same && along.fieldsPerRecord > 0) {
            if (!indexer)
                indexer.emplace(along.fieldsPerRecord, capacity);
            indexer->feed(std::string_view(buf.data(), length));
        }
    }
    buf.setSize(length);
    content.closeError = file.close();
    content.sameAsPrevious = same && length == along.previous->size();
    if (!content.sameAsPrevious && along.fieldsPerRecord > 0 && !indexer)
        indexer.emplace(along.fieldsPerRecord, capacity); // the bytes are a beginning of the earlier ones
    if (indexer && content.readError == 0 && content.closeError == 0 && !content.sameAsPrevious &&
        length <= kMaxIndexedText)
        content.order = orderRecords(buf.view(), indexer->finish(buf.view()), along.sorted);
    return content;
}

// The table as emptying it leaves it: two rows, the data row(s) without text.
bool isEmptied(const Grid& table)
{
    if (table.rowCount() != 2)
        return false;
    for (int r = table.firstDataRow(); r < table.rowCount(); ++r)
        for (const auto& cell : table.row(r))
            if (!cell.empty())
                return false;
    return true;
}

// Reading a whole file into an emptied table: the table gets exactly the rows, the selection and
// the progress calls of appending the records and finishing the table, but holds the file's bytes
// and splits a record into cells only when it is first looked at; the names are ordered without
// moving any row.
void readIntoEmptiedTable(Grid& table, CatalogKind kind, std::shared_ptr<const FileBytes> bytes, CatalogOrder order,
                          SortProgress* progress)
{
    const CatalogLayout& layout = catalogLayout(kind);
    table.adoptLazyRows(std::make_shared<CatalogTextRows>(std::move(bytes), order.textLength, layout.fieldsPerRecord,
                                                          std::move(order.starts)));
    if (layout.sorted && progress) {
        // SortGrid: the gauge is reset, then advanced by the passes over every adjacent pair.
        progress->reset();
        progress->advance(order.passes * (table.rowCount() - 1));
    }
}

// Puts the file's records into the table and finishes it, or, when a read or the close failed,
// keeps what was read and throws.
void readContent(Grid& table, CatalogKind kind, FileContent& file, SortProgress* progress)
{
    if (file.order && isEmptied(table)) {
        readIntoEmptiedTable(table, kind, file.bytes, std::move(*file.order), progress);
        return;
    }
    const std::string_view bytes = file.bytes->view();
    const bool endMarked = bytes.find(kCatalogEnd) != std::string_view::npos;
    const bool readFailed = file.readError != 0 && !endMarked;
    appendCatalogRecords(table, bytes, catalogLayout(kind).fieldsPerRecord, !readFailed);
    if (readFailed)
        throw FileError::fromErrno(file.readError);
    if (file.closeError != 0)
        throw FileError::fromErrno(file.closeError);
    finishCatalog(table, kind, progress);
}

// Passes the calls on to the progress display (if any) and records them.
class RecordingProgress : public SortProgress {
public:
    explicit RecordingProgress(SortProgress* target) : target_(target) {}
    void reset() override
    {
        calls.push_back({true, 0});
        if (target_)
            target_->reset();
    }
    void advance(std::int64_t steps) override
    {
        calls.push_back({false, steps});
        if (target_)
            target_->advance(steps);
    }
    std::vector<CatalogReadMemo::ProgressCall> calls;

private:
    SortProgress* target_;
};

// The table as a read starts it: emptied, and the weapon table with its column titles.
void startTable(Grid& table, CatalogKind kind)
{
    ClearGrid(table);
    if (kind == CatalogKind::Weapons)
        WriteWeaponTitles(table);
}

// Reads the kind's catalog file into its table in place of what the table holds. When the file's
// bytes are those of the last complete read and the table has not changed since, the table already
// is what the read gives: only the selection and the progress display are set as the read sets
// them. `startOnOpenFailure`: a file that cannot be opened leaves the table started (emptied)
// rather than untouched.
void readCatalogFile(Catalogs& catalogs, CatalogKind kind, SortProgress* progress, bool startOnOpenFailure)
{
    Grid& table = catalogTable(catalogs, kind);
    CatalogReadMemo& memo = catalogs.readMemos[static_cast<std::size_t>(kind)];
    FileContent file;
    try {
        // The bytes of the last complete read are worth comparing with only if the table is still
        // what that read left.
        const bool unchangedTable = memo.revision != 0 && memo.revision == table.revision() && memo.bytes;
        const CatalogLayout& layout = catalogLayout(kind);
        file = readWholeFile(resolveCatalogFile(layout.fileName),
                             {layout.fieldsPerRecord, layout.sorted, unchangedTable ? memo.bytes.get() : nullptr});
    } catch (...) {
        if (startOnOpenFailure)
            startTable(table, kind);
        throw;
    }
    const bool clean = file.readError == 0 && file.closeError == 0;
    if (clean && file.sameAsPrevious) {
        // Emptying leaves the selection on row 0 or 1; the records read keep it there.
        table.setCurrent(table.currentCol(), std::min(table.currentRow(), 1));
        for (const auto& call : memo.progress) {
            if (!progress)
                break;
            if (call.reset)
                progress->reset();
            else
                progress->advance(call.steps);
        }
        return;
    }
    memo = CatalogReadMemo{};
    startTable(table, kind);
    RecordingProgress recorder(progress);
    readContent(table, kind, file, &recorder);
    if (clean) {
        memo.revision = table.revision();
        memo.bytes = file.bytes;
        memo.progress = std::move(recorder.calls);
    }
}

} // namespace

const std::array<const char*, 10> kWeaponCatalogTitles = {
    "Weapon", "Skill", "Dmg", "Sht", "Med", "Lng", "Ammo", "Avail", "Cost", "Disc"};
const std::array<int, 10> kWeaponCatalogWidths = {164, 64, 48, 16, 16, 16, 32, 32, 64, 64};

const CatalogLayout& catalogLayout(CatalogKind kind)
{
    return kLayouts[static_cast<int>(kind)];
}

Grid& catalogTable(Catalogs& catalogs, CatalogKind kind)
{
    switch (kind) {
    case CatalogKind::Advantages: return catalogs.advantages;
    case CatalogKind::Gear: return catalogs.gear;
    case CatalogKind::Weapons: return catalogs.weapons;
    case CatalogKind::Skills: break;
    }
    return catalogs.skills;
}

const Grid& catalogTable(const Catalogs& catalogs, CatalogKind kind)
{
    return catalogTable(const_cast<Catalogs&>(catalogs), kind);
}

void ClearGrid(Grid& table)
{
    table.clearAll();
}

void WriteWeaponTitles(Grid& table)
{
    table.setTitles({kWeaponCatalogTitles.begin(), kWeaponCatalogTitles.end()});
}

int appendCatalogRecords(Grid& table, std::string_view bytes, int fieldsPerRecord, bool complete)
{
    if (const auto z = bytes.find(kCatalogEnd); z != std::string_view::npos) {
        bytes = bytes.substr(0, z);
        complete = true;
    }
    if (!complete) {
        // Only the lines that were read to their end count.
        const auto cr = bytes.rfind('\r');
        bytes = cr == std::string_view::npos ? std::string_view() : bytes.substr(0, cr + 1);
    }
    if (bytes.empty() || fieldsPerRecord <= 0)
        return 0;

    const auto columns = static_cast<std::size_t>(table.colCount());
    const auto fields = static_cast<std::size_t>(fieldsPerRecord);
    auto& rows = table.rows();
    const auto first = static_cast<std::size_t>(table.firstDataRow());
    if (rows.size() <= first)
        rows.resize(first + 1, Grid::Row(columns));
    const auto lineEnds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    rows.reserve(rows.size() + lineEnds / fields + 2);

    // Every row above `cursor` has a name, so the first row with an empty name is found by
    // moving the cursor down; rows that the cursor passed are never written again.
    std::size_t cursor = first;
    LineReader lines(bytes);
    int records = 0;
    while (!lines.atEnd()) {
        if (!rows[first][0].empty())
            table.addRow();
        while (!rows[cursor][0].empty())
            ++cursor;
        Grid::Row& row = rows[cursor];
        for (std::size_t f = 0; f < fields; ++f) {
            if (!complete && lines.atEnd())
                return records; // the read failed inside this record: keep its fields so far
            const std::string_view line = lines.next();
            if (f < columns)
                row[f].assign(line.data(), line.size());
        }
        ++records;
    }
    table.setCurrent(table.currentCol(), table.currentRow());
    return records;
}

void finishCatalog(Grid& table, CatalogKind kind, SortProgress* progress)
{
    if (catalogLayout(kind).sorted)
        SortGrid(table, 0, progress, -1);
    else
        FixupGrid(table);
}

void readCatalogBytes(Grid& table, CatalogKind kind, std::string_view bytes, SortProgress* progress)
{
    if (bytes.size() <= kMaxIndexedText && isEmptied(table)) {
        const CatalogLayout& layout = catalogLayout(kind);
        readIntoEmptiedTable(table, kind, std::make_shared<const FileBytes>(bytes),
                             orderRecords(bytes, indexRecords(bytes, layout.fieldsPerRecord), layout.sorted), progress);
        return;
    }
    appendCatalogRecords(table, bytes, catalogLayout(kind).fieldsPerRecord);
    finishCatalog(table, kind, progress);
}

std::string resolveCatalogFile(std::string_view fileName)
{
    namespace fs = std::filesystem;
    std::string exact(fileName);
    std::error_code ec;
    if (fs::exists(fs::path(exact), ec))
        return exact;
    std::string found;
    fs::directory_iterator it(fs::path("."), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (equalsIgnoreCase(name, fileName) && (found.empty() || name < found))
            found = std::move(name);
    }
    return found.empty() ? exact : found;
}

void PopulateForms(Grid& table, CatalogKind kind, SortProgress* progress)
{
    const CatalogLayout& layout = catalogLayout(kind);
    FileContent file =
        readWholeFile(resolveCatalogFile(layout.fileName), {isEmptied(table) ? layout.fieldsPerRecord : 0, layout.sorted});
    readContent(table, kind, file, progress);
}

void loadCatalog(Grid& table, CatalogKind kind, SortProgress* progress)
{
    ClearGrid(table);
    PopulateForms(table, kind, progress);
}

void loadCatalog(Catalogs& catalogs, CatalogKind kind, SortProgress* progress)
{
    readCatalogFile(catalogs, kind, progress, true);
}

void reloadCatalog(Catalogs& catalogs, CatalogKind kind, SortProgress* progress)
{
    readCatalogFile(catalogs, kind, progress, false);
}

void reloadAllCatalogs(Catalogs& catalogs, SortProgress* progress)
{
    for (CatalogKind kind :
         {CatalogKind::Advantages, CatalogKind::Gear, CatalogKind::Weapons, CatalogKind::Skills})
        reloadCatalog(catalogs, kind, progress);
}

} // namespace folio
