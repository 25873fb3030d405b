#include "core/catalog/CatalogReader.h"

#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/base/Text.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace folio {

namespace {

// The byte that ends a catalog file's text (Ctrl-Z).
constexpr char kCatalogEnd = '\x1a';

// Splits text into lines: a line ends at CR, and one LF right after the CR is skipped. A last line
// without a CR ends with the text.
class LineReader {
public:
    explicit LineReader(std::string_view data) : data_(data) {}

    bool atEnd() const noexcept { return pos_ >= data_.size(); }

    // The next line; past the end, an empty line.
    std::string_view next() noexcept
    {
        if (atEnd())
            return {};
        const std::size_t cr = std::min(data_.find('\r', pos_), data_.size());
        const std::string_view line = data_.substr(pos_, cr - pos_);
        pos_ = cr + 1;
        if (pos_ < data_.size() && data_[pos_] == '\n')
            ++pos_;
        return line;
    }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

// The catalog folder, or the installed catalog folder.
std::string& folderSetting(bool installed)
{
    static std::string catalog, sample;
    return installed ? sample : catalog;
}

std::string joined(const std::vector<std::string>& folders)
{
    std::string out;
    for (const auto& f : folders)
        out += (out.empty() ? "" : ", ") + f;
    return out;
}

// A catalog file read whole, with what its messages say about it.
struct CatalogRead {
    FileSystem::ReadResult read;
    std::string name;   // the file's name
    std::string folder; // the folder it was read from
};

OutOfMemory outOfMemory(const CatalogRead& file)
{
    return OutOfMemory("reading the catalog file \"" + file.name + "\" (in " + file.folder + ")");
}

// The platform's message of a failure of a catalog file that was found.
FileError catalogFileError(const CatalogRead& file)
{
    return FileError(std::string(FileError::fromErrno(file.read.error).what()) + ": \"" + file.name +
                     "\" (in " + file.folder + ")");
}

} // namespace

std::vector<std::string_view> catalogLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t cr = std::min(text.find('\r', pos), text.size());
        lines.push_back(text.substr(pos, cr - pos));
        pos = cr + 1;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

std::string tooLargeCatalogMessage(const std::string& path, std::uintmax_t size)
{
    return "The catalog file " + path + " holds " + std::to_string(size) +
           " bytes, more than a catalog file may hold (" + std::to_string(kMaxCatalogBytes >> 20) + " MiB)";
}

namespace {

// The kind's catalog file, read whole through `fs`. A file that is missing, cannot be opened or
// is too large throws FileError; a failure in the middle of reading gives the bytes read before
// it, and its error.
CatalogRead readCatalogFile(CatalogKind kind, FileSystem& fs)
{
    const char* fileName = catalogDescriptor(kind).fileName;
    const CatalogLocation location = locateCatalogFile(fileName);
    if (location.path.empty())
        throw FileError(std::string(FileError::fromErrno(ENOENT).what()) + ": \"" + fileName +
                        "\" (looked in " + joined(location.lookedIn) + ")");
    CatalogRead file{{}, std::filesystem::path(location.path).filename().string(), location.lookedIn.back()};
    try {
        file.read = fs.readFileKeepingPart(location.path, kMaxCatalogBytes);
    } catch (const std::bad_alloc&) {
        throw outOfMemory(file);
    }
    if (file.read.error == EFBIG)
        throw FileError(tooLargeCatalogMessage(location.path, file.read.size));
    if (file.read.error != 0 && !file.read.failedWhileReading)
        throw catalogFileError(file);
    return file;
}

// The file system that reads of the catalogs go through.
FileSystem& fileSystemOf(const Catalogs& catalogs)
{
    return catalogs.fileSystem ? *catalogs.fileSystem : systemFileSystem();
}

// Appends the records read to the table and finishes it. After a failure in the middle of the
// file, the table keeps the records read before it, is not finished, and FileError is thrown; a
// failure after the Ctrl-Z that ends the text is no failure of the catalog. When memory runs out,
// the table is left empty and OutOfMemory names the file.
void putRecords(Grid& table, CatalogKind kind, const CatalogRead& file, SortProgress* progress)
{
    const FileSystem::ReadResult& read = file.read;
    const bool complete = read.error == 0 || read.bytes.find(kCatalogEnd) != std::string::npos;
    try {
        appendCatalogRecords(table, read.bytes, catalogDescriptor(kind).linesPerRecord, complete);
    } catch (const std::bad_alloc&) {
        clearTable(table);
        throw outOfMemory(file);
    }
    if (!complete)
        throw catalogFileError(file);
    try {
        finishCatalog(table, kind, progress);
    } catch (const std::bad_alloc&) {
        clearTable(table);
        throw outOfMemory(file);
    }
}

// The name of the file in `folder` whose name is `fileName`, or differs from it only in letter
// case (the first such in byte order); nothing when there is none.
std::optional<std::string> findInFolder(const std::filesystem::path& folder, std::string_view fileName)
{
    namespace fs = std::filesystem;
    std::string exact(fileName);
    std::error_code ec;
    if (fs::exists(folder / exact, ec))
        return exact;
    std::optional<std::string> found;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (equalsIgnoreCase(name, fileName) && (!found || name < *found))
            found = std::move(name);
    }
    return found;
}

// Writes the kind's column titles into row 0 of its table, if the kind has titles.
void writeTitles(Grid& table, CatalogKind kind)
{
    const auto titles = catalogDescriptor(kind).titles;
    if (!titles.empty())
        table.setTitles({titles.begin(), titles.end()});
}

// The table as a dialog's read starts it: emptied, and with its column titles (the weapon table).
void startTable(Grid& table, CatalogKind kind)
{
    clearTable(table);
    writeTitles(table, kind);
}

} // namespace

void clearTable(Grid& table)
{
    table.clearAll();
}

void writeWeaponTitles(Grid& table)
{
    writeTitles(table, CatalogKind::Weapons);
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
        if (!rows[first][kCatalogNameColumn].empty())
            table.addRow();
        while (!rows[cursor][kCatalogNameColumn].empty())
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
    const CatalogDescriptor& catalog = catalogDescriptor(kind);
    if (catalog.sorted)
        sortGrid(table, kCatalogNameColumn, progress, catalog.titles.empty() ? -1 : 0);
    else
        removeEmptyRows(table);
}

void readCatalogBytes(Grid& table, CatalogKind kind, std::string_view bytes, SortProgress* progress)
{
    appendCatalogRecords(table, bytes, catalogDescriptor(kind).linesPerRecord);
    finishCatalog(table, kind, progress);
}

std::string resolveCatalogFile(std::string_view fileName)
{
    return findInFolder(".", fileName).value_or(std::string(fileName));
}

void setCatalogFolder(std::string folder)
{
    folderSetting(false) = std::move(folder);
}
void setInstalledCatalogFolder(std::string folder)
{
    folderSetting(true) = std::move(folder);
}
const std::string& catalogFolder()
{
    return folderSetting(false);
}
const std::string& installedCatalogFolder()
{
    return folderSetting(true);
}

CatalogLocation locateCatalogFile(std::string_view fileName)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path working = fs::current_path(ec);
    CatalogLocation location;
    for (const std::string& setting : {working.string(), catalogFolder(), installedCatalogFolder()}) {
        if (setting.empty())
            continue;
        fs::path folder = fs::absolute(setting, ec).lexically_normal();
        if (!folder.has_filename() && folder != folder.root_path())
            folder = folder.parent_path(); // "/home/ann/" is "/home/ann"
        if (std::find(location.lookedIn.begin(), location.lookedIn.end(), folder.string()) !=
            location.lookedIn.end())
            continue;
        location.lookedIn.push_back(folder.string());
        if (const auto name = findInFolder(folder, fileName)) {
            // A file in the working directory keeps being opened by its bare name.
            location.path = folder == working ? *name : (folder / *name).string();
            break;
        }
    }
    return location;
}

void appendCatalogFile(Grid& table, CatalogKind kind, SortProgress* progress)
{
    putRecords(table, kind, readCatalogFile(kind, systemFileSystem()), progress);
}

void loadCatalog(Grid& table, CatalogKind kind, SortProgress* progress)
{
    clearTable(table);
    appendCatalogFile(table, kind, progress);
}

void loadCatalog(Catalogs& catalogs, CatalogKind kind)
{
    const Catalogs::Change change(catalogs, kind);
    Grid& table = catalogTable(catalogs, kind);
    startTable(table, kind);
    putRecords(table, kind, readCatalogFile(kind, fileSystemOf(catalogs)), catalogs.sortProgress);
}

void reloadCatalog(Catalogs& catalogs, CatalogKind kind)
{
    const Catalogs::Change change(catalogs, kind);
    Grid& table = catalogTable(catalogs, kind);
    const CatalogRead read = readCatalogFile(kind, fileSystemOf(catalogs));
    startTable(table, kind);
    putRecords(table, kind, read, catalogs.sortProgress);
}

void reloadAllCatalogs(Catalogs& catalogs)
{
    for (const CatalogDescriptor& catalog : kCatalogDescriptors)
        reloadCatalog(catalogs, catalog.kind);
}

} // namespace folio
