// Reading a catalog again keeps the table when neither the file's bytes nor the table changed
// since the last complete read. Whatever happened in between, every read must leave exactly
// what emptying the table and reading the file afresh leaves: the cells, the row count, the
// selection, the calls on the progress display, and the error.
#include "catalog/CatalogReader.h"
#include "catalog/Catalogs.h"
#include "sheet/Errors.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace folio;
using namespace folio::test;
namespace fs = std::filesystem;

namespace {

// What a read left behind.
struct Outcome {
    std::vector<Grid::Row> rows;
    int currentCol = 0;
    int currentRow = 0;
    std::vector<std::string> progress;
    std::string error;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << "rows " << o.rows.size() << " [";
    for (const auto& row : o.rows)
        out << '"' << row[0] << "\" ";
    out << "] current " << o.currentCol << "," << o.currentRow << " progress";
    for (const auto& call : o.progress)
        out << " " << call;
    return out << " error \"" << o.error << '"';
}

Outcome outcomeOf(const Grid& table, const ProgressLog& log, std::string error)
{
    return {table.rows(), table.currentCol(), table.currentRow(), log.calls, std::move(error)};
}

// Records in other than name order, so a read of the sorted catalogs drives the progress display.
std::string recordsOf(CatalogKind kind, const std::vector<std::string>& names)
{
    std::string bytes;
    const int fields = catalogLayout(kind).fieldsPerRecord;
    for (const auto& name : names) {
        bytes += name + "\r\n";
        for (int f = 1; f < fields; ++f)
            bytes += name + " field " + std::to_string(f) + "\r\n";
    }
    return bytes;
}

const std::string kFirstNames[] = {"Tent", "Lamp", "Rope", "", "Canteen"};

// The steps of the test below work on the fixture from outside it, so its members are public.
class CatalogReadAgain : public ::testing::TestWithParam<CatalogKind> {
public:
    CatalogReadAgain() : home_(scratch_.path() / "home"), other_(scratch_.path() / "other")
    {
        fs::create_directories(home_);
        fs::create_directories(other_);
        cwd_ = std::make_unique<WorkingDirectory>(home_);
        bytes_ = recordsOf(kind(), {std::begin(kFirstNames), std::end(kFirstNames)});
        write(home_, bytes_);
    }

    CatalogKind kind() const { return GetParam(); }
    std::string fileName() const { return catalogLayout(kind()).fileName; }
    Grid& table() { return catalogTable(catalogs_, kind()); }

    void write(const fs::path& dir, const std::string& bytes) const { put(dir / fileName(), bytes); }

    void emptyHome() const
    {
        for (const auto& name : entries(home_))
            fs::remove(home_ / name);
    }

    // Loads (as a dialog's activation does) or reads again (as Info and Load do) through the
    // catalogs, and checks the outcome against emptying a copy of the table as it was and
    // reading the file afresh. Returns the error the read gave.
    std::string readAndCompare(bool load)
    {
        const Grid before = table();
        ProgressLog log;
        std::string error;
        try {
            if (load)
                loadCatalog(catalogs_, kind(), &log);
            else
                reloadCatalog(catalogs_, kind(), &log);
        } catch (const FileError& e) {
            error = e.what();
        }
        const Outcome got = outcomeOf(table(), log, error);

        Grid fresh = before;
        ProgressLog freshLog;
        std::string freshError;
        try {
            ClearGrid(fresh);
            if (kind() == CatalogKind::Weapons)
                WriteWeaponTitles(fresh);
            PopulateForms(fresh, kind(), &freshLog);
        } catch (const FileError& e) {
            freshError = e.what();
        }
        // Reading again opens the file before it touches the table.
        if (!load && freshError == "File not found")
            fresh = before;
        EXPECT_EQ(got, outcomeOf(fresh, freshLog, freshError));
        return got.error;
    }

    ScratchDirectory scratch_;
    fs::path home_;
    fs::path other_;
    std::unique_ptr<WorkingDirectory> cwd_;
    std::string bytes_;
    Catalogs catalogs_;
};

} // namespace

TEST_P(CatalogReadAgain, EveryReadLeavesWhatAFreshReadLeaves)
{
    using Step = std::function<void(CatalogReadAgain&)>;
    const std::vector<std::pair<const char*, Step>> steps = {
        {"same file again", [](CatalogReadAgain&) {}},
        {"selection moved", [](CatalogReadAgain& t) { t.table().setCurrent(2, t.table().rowCount() - 1); }},
        {"file replaced by another holding the same bytes", [](CatalogReadAgain& t) {
             t.write(t.other_, t.bytes_);
             fs::rename(t.other_ / t.fileName(), t.home_ / t.fileName());
         }},
        {"same bytes under a name in other letter case", [](CatalogReadAgain& t) {
             t.emptyHome();
             std::string upper = t.fileName();
             for (auto& ch : upper)
                 ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
             put(t.home_ / upper, t.bytes_);
         }},
        {"working directory changed, same bytes", [](CatalogReadAgain& t) {
             t.write(t.other_, t.bytes_);
             fs::current_path(t.other_);
         }},
        {"working directory changed, other bytes", [](CatalogReadAgain& t) {
             t.write(t.other_, recordsOf(t.kind(), {"Zither", "Anchor"}));
         }},
        {"back to the first directory", [](CatalogReadAgain& t) { fs::current_path(t.home_); }},
        {"file missing", [](CatalogReadAgain& t) { t.emptyHome(); }},
        {"same bytes back", [](CatalogReadAgain& t) { t.write(t.home_, t.bytes_); }},
        // A file that opens but cannot be read.
        {"read fails", [](CatalogReadAgain& t) {
             t.emptyHome();
             fs::create_symlink("/proc/self/mem", t.home_ / t.fileName());
         }},
        {"same bytes back after a failed read", [](CatalogReadAgain& t) {
             t.emptyHome();
             t.write(t.home_, t.bytes_);
         }},
        {"same length, one byte changed", [](CatalogReadAgain& t) {
             std::string changed = t.bytes_;
             changed[0] = 'B';
             t.write(t.home_, changed);
         }},
        {"a record added", [](CatalogReadAgain& t) { t.write(t.home_, t.bytes_ + recordsOf(t.kind(), {"Anchor"})); }},
        {"emptied file", [](CatalogReadAgain& t) { t.write(t.home_, ""); }},
        {"the same bytes and a Ctrl-Z", [](CatalogReadAgain& t) { t.write(t.home_, t.bytes_ + "\x1a" "Junk"); }},
        {"same bytes once more", [](CatalogReadAgain& t) { t.write(t.home_, t.bytes_); }},
        {"table sorted by another column", [](CatalogReadAgain& t) {
             SortGrid(t.table(), 1, nullptr, t.table().hasTitleRow() ? 0 : -1);
         }},
        {"a cell changed", [](CatalogReadAgain& t) { t.table().setCell(0, t.table().firstDataRow(), "Zed"); }},
        {"row 0 changed", [](CatalogReadAgain& t) { t.table().setCell(1, 0, "Other"); }},
        {"a row added", [](CatalogReadAgain& t) { t.table().addRow(); }},
    };
    for (bool load : {true, false}) {
        SCOPED_TRACE(load ? "loading" : "reading again");
        emptyHome();
        write(home_, bytes_);
        fs::current_path(home_);
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(name);
            step(*this);
            const std::string error = readAndCompare(load);
            const std::string stepName(name);
            EXPECT_EQ(error, stepName == "file missing" ? "File not found" : stepName == "read fails" ? "I/O error 5" : "");
            // Read once more with no change in between: the table is kept, and must still be right.
            readAndCompare(load);
        }
    }
}

std::string kindName(const ::testing::TestParamInfo<CatalogKind>& info)
{
    static const char* const names[] = {"Advantages", "Gear", "Weapons", "Skills"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AllCatalogs, CatalogReadAgain,
                         ::testing::Values(CatalogKind::Advantages, CatalogKind::Gear, CatalogKind::Weapons,
                                           CatalogKind::Skills),
                         kindName);

// A table whose rows were moved away is not the table that was read, though nothing was written
// into it: the next read fills it again.
TEST(CatalogReadAgainAfterMove, TableMovedFromIsReadAgain)
{
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    dir.write("gear.Dat", recordsOf(CatalogKind::Gear, {"Tent", "Lamp"}));
    Catalogs c;
    loadCatalog(c, CatalogKind::Gear);
    const Grid read = c.gear;
    const Grid taken = std::move(c.gear);
    loadCatalog(c, CatalogKind::Gear);
    EXPECT_EQ(c.gear.rows(), read.rows());
    EXPECT_EQ(taken.rows(), read.rows());
}
