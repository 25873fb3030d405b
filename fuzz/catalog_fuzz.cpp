// Feeds arbitrary bytes to the catalog reader in all four record layouts: a fresh load, a second
// read without clearing (the growth rule on a filled table) and a read cut short by a failure.
// The same bytes are also written to a catalog file and loaded from it twice, as a dialog's
// activations do: both loads must give the table and the progress calls that reading the bytes
// from memory gives. The catalog check of the bytes names lines in order, each message one line;
// the catalog editor's document of them, when it can be written, writes a file that opens as the
// same records and writes the same bytes again.
// Then the bytes go through the file code, served by a file system in memory whose reads and
// saves fail where the first bytes say (FuzzFileSystem.h): a catalog read through it gives what
// reading its content from memory gives, or an error naming the file with the table emptied,
// holding the records read before a failure, or (reading again) as it was; the catalog editor's
// document opens it or says why not, and saves a copy whole or reports an error naming it.
#include "FuzzFileSystem.h"

#include "core/base/Errors.h"
#include "core/catalog/CatalogCheck.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Catalogs.h"
#include "core/persistence/CatalogDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A table of at least two rows, each of the table's columns.
void checkTableShape(const folio::Grid& t)
{
    require(t.rowCount() >= 2);
    for (int r = 0; r < t.rowCount(); ++r)
        require(static_cast<int>(t.row(r).size()) == t.colCount());
}

void checkTable(const folio::Grid& t, folio::CatalogKind kind)
{
    using folio::CatalogKind;
    checkTableShape(t);
    const int first = t.firstDataRow();
    if (kind == CatalogKind::Weapons)
        require(t.cell(0, 0) == "Weapon");
    // After the clean-up only a table of at most two data rows may hold a row without a name.
    int unnamed = 0;
    for (int r = first; r < t.rowCount(); ++r)
        unnamed += t.cell(0, r).empty() ? 1 : 0;
    require(unnamed == 0 || t.rowCount() == 2);
    if (folio::catalogDescriptor(kind).sorted) {
        for (int r = first; r + 1 < t.rowCount(); ++r)
            if (!t.cell(0, r + 1).empty())
                require(t.cell(0, r) <= t.cell(0, r + 1));
    }
}

// The fuzzer's own scratch directory, made the working directory while a catalog file is read
// (and only then: libFuzzer resolves its corpus paths against the working directory).
class InScratchDirectory {
public:
    InScratchDirectory() : previous_(std::filesystem::current_path())
    {
        // Made at the first input, removed when the fuzzer ends.
        static const struct Scratch {
            std::filesystem::path dir =
                std::filesystem::temp_directory_path() / ("folio-catalog-fuzz-" + std::to_string(::getpid()));
            Scratch() { std::filesystem::create_directories(dir); }
            ~Scratch()
            {
                std::error_code ignored;
                std::filesystem::remove_all(dir, ignored);
            }
        } scratch;
        std::filesystem::current_path(scratch.dir);
    }
    ~InScratchDirectory() { std::filesystem::current_path(previous_); }
    InScratchDirectory(const InScratchDirectory&) = delete;
    InScratchDirectory& operator=(const InScratchDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// The table emptied as a dialog's activation empties it (the weapon table keeps its titles).
void emptyAsADialogDoes(folio::Grid& table, folio::CatalogKind kind)
{
    folio::clearTable(table);
    if (kind == folio::CatalogKind::Weapons)
        folio::writeWeaponTitles(table);
}

// The calls on the progress display, in order: -1 for a reset, otherwise the steps advanced.
class ProgressCalls : public folio::SortProgress {
public:
    void reset() override { calls.push_back(-1); }
    void advance(std::int64_t steps) override { calls.push_back(steps); }
    std::vector<std::int64_t> calls;
};

void requireSameTable(const folio::Grid& a, const folio::Grid& b)
{
    require(a.rows() == b.rows());
    require(a.currentRow() == b.currentRow() && a.currentCol() == b.currentCol());
}

bool mentions(const std::exception& e, std::string_view file)
{
    return std::string_view(e.what()).find(file) != std::string_view::npos;
}

// The catalog of `kind` read through the seam as the dialogs read it, the input's content
// standing in for the file (which is on disk as well, where the reader looks for it).
void readThroughTheFileCode(folio::CatalogKind kind, std::string_view input)
{
    using namespace folio;
    fuzz::FuzzFileSystem fs(input);
    const char* fileName = catalogDescriptor(kind).fileName;
    Catalogs expected;
    Grid& reference = catalogTable(expected, kind);
    emptyAsADialogDoes(reference, kind);
    readCatalogBytes(reference, kind, fs.content());

    Catalogs catalogs;
    catalogs.fileSystem = &fs;
    Grid& table = catalogTable(catalogs, kind);
    Catalogs emptied;
    emptyAsADialogDoes(catalogTable(emptied, kind), kind);
    bool read = true;
    try {
        loadCatalog(catalogs, kind);
        requireSameTable(table, reference);
    } catch (const FileError& e) {
        require(mentions(e, fileName));
        read = false;
        checkTableShape(table);
        if (!fs.failsWhileReading())
            require(table.rows() == catalogTable(emptied, kind).rows());
    }
    // Reading again: the same content, or the same failure, which leaves the table as it was when
    // the file could not be opened at all.
    const Grid before = table;
    try {
        reloadCatalog(catalogs, kind);
        require(read);
        requireSameTable(table, reference);
    } catch (const FileError& e) {
        require(!read && mentions(e, fileName));
        checkTableShape(table);
        if (!fs.failsWhileReading())
            require(table.rows() == before.rows());
    }

    CatalogDocument document(kind);
    try {
        document.openFile(fs, fileName);
    } catch (const FileError& e) {
        require(mentions(e, fileName));
        return;
    }
    CatalogDocument fromMemory(kind);
    fromMemory.open(fileName, fs.content());
    require(document.records() == fromMemory.records());
    if (document.firstUnwritable())
        return;
    try {
        document.saveAs(fs, "copy.dat");
    } catch (const FileError& e) {
        require(mentions(e, "copy.dat") && document.path() == fileName);
        return;
    }
    require(fs.files["copy.dat"] == document.bytes() && document.path() == "copy.dat");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace folio;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (CatalogKind kind :
         {CatalogKind::Advantages, CatalogKind::Gear, CatalogKind::Weapons, CatalogKind::Skills}) {
        Catalogs catalogs;
        Grid& table = catalogTable(catalogs, kind);
        emptyAsADialogDoes(table, kind);
        readCatalogBytes(table, kind, bytes);
        checkTable(table, kind);
        const int before = table.rowCount();
        readCatalogBytes(table, kind, bytes);
        checkTable(table, kind);
        require(table.rowCount() >= before);
        appendCatalogRecords(table, bytes, catalogDescriptor(kind).linesPerRecord, false);
        require(table.rowCount() >= before);

        int lastLine = 0;
        for (const CatalogFinding& f : checkCatalogBytes(kind, bytes, "catalog")) {
            require(f.line >= lastLine && f.message.find_first_of("\r\n") == std::string::npos);
            lastLine = f.line;
        }
        CatalogDocument document(kind);
        document.open("catalog", bytes);
        if (!document.firstUnwritable()) {
            CatalogDocument again(kind);
            again.open("catalog", document.bytes());
            require(again.records() == document.records() && again.bytes() == document.bytes());
        }

        const InScratchDirectory scratch;
        std::ofstream(catalogDescriptor(kind).fileName, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Catalogs expected;
        Grid& reference = catalogTable(expected, kind);
        emptyAsADialogDoes(reference, kind);
        ProgressCalls referenceProgress;
        readCatalogBytes(reference, kind, bytes, &referenceProgress);
        Catalogs fromFile;
        for (int activation = 0; activation < 2; ++activation) {
            ProgressCalls progress;
            fromFile.sortProgress = &progress;
            loadCatalog(fromFile, kind);
            requireSameTable(catalogTable(fromFile, kind), reference);
            require(progress.calls == referenceProgress.calls);
        }
        readThroughTheFileCode(kind, bytes);
    }
    return 0;
}
