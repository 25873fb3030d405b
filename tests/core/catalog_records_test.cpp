// A catalog read into an emptied table keeps the file's bytes and splits a record into cells only
// when it is first looked at, and orders the names without moving rows. Whatever the bytes, the
// table must then be exactly what appending the records one by one and finishing the table gives:
// the same cells, rows, selection and progress calls; and every later change of the table must
// work on it as on a table of plain cells.
#include "catalog/CatalogReader.h"
#include "catalog/CatalogRecords.h"
#include "catalog/Catalogs.h"
#include "sheet/Sheet.h"
#include "sheet/TableRoutines.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace folio;
using namespace folio::test;

namespace {

constexpr CatalogKind kKinds[] = {CatalogKind::Advantages, CatalogKind::Gear, CatalogKind::Weapons,
                                  CatalogKind::Skills};

const char* kindName(CatalogKind kind)
{
    return catalogLayout(kind).fileName;
}

// The kind's table emptied as a dialog's activation empties it, with the selection left where
// `selectedRow` puts it (emptying clamps it to the two rows left).
Grid emptiedTable(CatalogKind kind, int selectedRow)
{
    Catalogs catalogs;
    Grid table = catalogTable(catalogs, kind);
    table.setRowCount(4);
    table.setCurrent(2, selectedRow);
    ClearGrid(table);
    if (kind == CatalogKind::Weapons)
        WriteWeaponTitles(table);
    return table;
}

struct Read {
    std::vector<Grid::Row> rows;
    int currentCol;
    int currentRow;
    std::vector<std::string> progress;

    bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Read& r)
{
    out << r.rows.size() << " rows:";
    for (const auto& row : r.rows) {
        out << " [";
        for (const auto& cell : row)
            out << '"' << cell << "\" ";
        out << ']';
    }
    out << " current " << r.currentCol << "," << r.currentRow << " progress";
    for (const auto& call : r.progress)
        out << ' ' << call;
    return out;
}

Read readOf(const Grid& table, const ProgressLog& log)
{
    return {table.rows(), table.currentCol(), table.currentRow(), log.calls};
}

// The reader as the rules describe it, record by record into cells.
Read appendedAndFinished(CatalogKind kind, const std::string& bytes, int selectedRow)
{
    Grid table = emptiedTable(kind, selectedRow);
    ProgressLog log;
    appendCatalogRecords(table, bytes, catalogLayout(kind).fieldsPerRecord);
    finishCatalog(table, kind, &log);
    return readOf(table, log);
}

Read readIntoEmptied(CatalogKind kind, const std::string& bytes, int selectedRow)
{
    Grid table = emptiedTable(kind, selectedRow);
    ProgressLog log;
    readCatalogBytes(table, kind, bytes, &log);
    return readOf(table, log);
}

void expectSameAsAppending(const std::string& bytes, const std::string& label)
{
    for (CatalogKind kind : kKinds)
        for (int selectedRow : {0, 3})
            EXPECT_EQ(readIntoEmptied(kind, bytes, selectedRow), appendedAndFinished(kind, bytes, selectedRow))
                << label << " in " << kindName(kind) << ", selected row " << selectedRow;
}

// Random text over the bytes that matter to the reader (line ends, NUL, high bytes) and a
// few letters, so that names repeat, share long beginnings and differ in their last bytes.
// A Ctrl-Z among them only with `ctrlZ` (it ends the text).
std::string randomText(std::mt19937& rng, std::size_t length, bool ctrlZ)
{
    const std::string alphabet = std::string(ctrlZ ? "\r\r\r\r\n\n\x1a" : "\r\r\r\r\n\n") + '\0' + "\xff\x80 aab";
    std::string text;
    std::string name;
    while (text.size() < length) {
        switch (rng() % 4) {
        case 0: // a line of random bytes
            for (std::size_t i = rng() % 12; i > 0; --i)
                text += alphabet[rng() % alphabet.size()];
            break;
        case 1: // a name much like the last one: long common beginning, another ending
            name.resize(std::min<std::size_t>(name.size(), rng() % 40));
            for (std::size_t i = rng() % 6; i > 0; --i)
                name += static_cast<char>("abAB\xe9\0z"[rng() % 7]);
            text += name;
            text += "\r\n";
            break;
        default: // an ordinary field
            text += std::to_string(rng() % 100) + "\r\n";
            break;
        }
    }
    return text;
}

} // namespace

TEST(CatalogIntoEmptiedTable, GivesWhatAppendingRecordByRecordGives)
{
    const std::string long24 = "Anchor cable, heavy gaug"; // exactly 24 bytes
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"one record", "Rope\r\n12\r\n1/A\r\nTough rope\r\n"},
        {"names out of order", "b\r\n1\r\nx\r\nd\r\na\r\n2\r\ny\r\ne\r\nc\r\n3\r\nz\r\nf\r\n"},
        {"equal names keep the file's order", "n\r\n1\r\nx\r\nd1\r\nn\r\n2\r\ny\r\nd2\r\nN\r\n3\r\nz\r\nd3\r\nn\r\n4\r\nw\r\nd4\r\n"},
        {"CR alone", "b\r1\rx\rd\ra\r2\ry\re\r"},
        {"LF alone inside a field", "b\nc\r\n1\r\nx\r\nd\r\na\r\n2\n3\r\ny\r\ne\r\n"},
        {"two LF after a CR", "b\r\n\n1\r\nx\r\nd\r\n"},
        {"no line end at the end", "b\r\n1\r\nx\r\nd\r\na"},
        {"cut-short last record", "b\r\n1\r\nx\r\nd\r\na\r\n2"},
        {"Ctrl-Z ends the file", "b\r\n1\r\nx\r\nd\r\na\r\n2\x1a\r\ny\r\ne\r\n"},
        {"Ctrl-Z right after a CR", "b\r\n1\r\nx\r\nd\r\na\r\x1a\n2\r\n"},
        {"Ctrl-Z first", "\x1a" "b\r\n1\r\n"},
        {"empty names are dropped", "\r\n1\r\nx\r\nd\r\na\r\n2\r\ny\r\ne\r\n\r\n3\r\nz\r\nf\r\nb\r\n4\r\nw\r\ng\r\n\r\n5\r\nv\r\nh\r\n"},
        {"only empty names", "\r\n1\r\nx\r\nd\r\n\r\n2\r\ny\r\ne\r\n"},
        {"only line ends", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
        {"NUL against the end of a name", std::string("ab\0\r\n1\r\n\r\n\r\nab\r\n2\r\n\r\n\r\na\0b\r\n3\r\n\r\n\r\n", 36)},
        {"high bytes after low ones", "\xe9t\xe9\r\n1\r\nx\r\nd\r\nzone\r\n2\r\ny\r\ne\r\n\x80\r\n3\r\nz\r\nf\r\n"},
        {"names alike in their first 24 bytes", long24 + "z\r\n1\r\n\r\n\r\n" + long24 + "\r\n2\r\n\r\n\r\n" + long24 +
                                                    "a\r\n3\r\n\r\n\r\n" + long24 + "z\r\n4\r\n\r\n\r\n"},
        {"names of 7, 8, 9, 16 and 17 bytes", "abcdefgh\r\n\r\n\r\n\r\nabcdefg\r\n\r\n\r\n\r\nabcdefghi\r\n\r\n\r\n\r\n"
                                              "abcdefghijklmnop\r\n\r\n\r\n\r\nabcdefghijklmnopq\r\n\r\n\r\n\r\n"},
    };
    for (const auto& c : cases)
        expectSameAsAppending(c.bytes, c.label);
}

TEST(CatalogIntoEmptiedTable, GivesWhatAppendingGivesOnRandomText)
{
    // Short texts, longer ones, and texts of many thousand names (ordered in many passes, where
    // the names of a short text take one or two).
    std::mt19937 rng(424242);
    for (int round = 0; round < 304; ++round) {
        const std::size_t length = round < 250 ? rng() % 200 : round < 300 ? 5000 + rng() % 20000 : 300000;
        const std::string text = randomText(rng, length, length < 300000);
        if (length == 300000) {
            ASSERT_GT(indexRecords(text, 10).size(), 4096u) << "too few names for a large catalog";
        }
        expectSameAsAppending(text, "random text " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

TEST(CatalogIntoEmptiedTable, ATableThatIsNotEmptiedGetsTheRecordsAppended)
{
    // A filled table, or one whose rows are not the two an emptying leaves, is appended to.
    Grid filled = emptiedTable(CatalogKind::Gear, 0);
    filled.setCell(0, 0, "Zither");
    Grid reference = filled;
    const std::string bytes = "Rope\r\n1\r\nx\r\nd\r\n";
    readCatalogBytes(filled, CatalogKind::Gear, bytes);
    appendCatalogRecords(reference, bytes, 4);
    finishCatalog(reference, CatalogKind::Gear);
    EXPECT_EQ(filled.rows(), reference.rows());
    EXPECT_EQ(dataColumn(filled, 0), (Names{"Rope", "Zither"}));
}

namespace {

// A gear table read from text (rows split on first access) and the same table built cell by cell.
struct TwoTables {
    Grid lazy = emptiedTable(CatalogKind::Gear, 0);
    Grid plain = emptiedTable(CatalogKind::Gear, 0);

    TwoTables()
    {
        const std::string bytes = "Tent\r\n30\r\n2/B\r\nfor two\r\nLamp\r\n5\r\n1/A\r\noil\r\n"
                                  "rope\r\n2\r\n1/A\r\nhemp\r\nCable\r\n8\r\n3/C\r\nsteel\r\n";
        readCatalogBytes(lazy, CatalogKind::Gear, bytes);
        appendCatalogRecords(plain, bytes, 4);
        finishCatalog(plain, CatalogKind::Gear);
    }
};

} // namespace

TEST(CatalogIntoEmptiedTable, EveryLaterChangeWorksAsOnPlainCells)
{
    const struct {
        const char* label;
        std::function<void(Grid&)> change;
    } changes[] = {
        {"setCell", [](Grid& g) { g.setCell(2, 1, "9/Z"); }},
        {"setCell on the last row", [](Grid& g) { g.setCell(0, 3, "Anvil"); }},
        {"insertRow", [](Grid& g) { g.insertRow(2); }},
        {"removeRow", [](Grid& g) { g.removeRow(1); }},
        {"addRow", [](Grid& g) { g.addRow()[0] = "Zinc"; }},
        {"append", [](Grid& g) { g.append({"Bell", "1", "1/A", "brass"}); }},
        {"setRowCount smaller", [](Grid& g) { g.setRowCount(2); }},
        {"setRowCount larger", [](Grid& g) { g.setRowCount(7); }},
        {"clearData", [](Grid& g) { g.clearData(); }},
        {"clearAll", [](Grid& g) { ClearGrid(g); }},
        {"clearAll, then a record appended", [](Grid& g) { ClearGrid(g); appendCatalogRecords(g, "X\r\n1\r\n\r\n\r\n", 4); }},
        {"writable rows", [](Grid& g) { g.rows()[3][1] = "99"; }},
        {"writable row", [](Grid& g) { g.row(2)[3] = "new"; }},
        {"GridRowSwap", [](Grid& g) { GridRowSwap(g, 0, 3); }},
        {"DeleteRow", [](Grid& g) { DeleteRow(g, 1); }},
        {"SortGrid by cost", [](Grid& g) { SortGrid(g, 1, nullptr, -1); }},
        {"FixupGrid after a name is cleared", [](Grid& g) { g.setCell(0, 2, ""); FixupGrid(g); }},
        {"read again into the emptied table",
         [](Grid& g) { ClearGrid(g); readCatalogBytes(g, CatalogKind::Gear, "Q\r\n1\r\n\r\n\r\nP\r\n2\r\n\r\n\r\n"); }},
    };
    for (const auto& c : changes) {
        TwoTables t;
        c.change(t.lazy);
        c.change(t.plain);
        EXPECT_EQ(t.lazy.rows(), t.plain.rows()) << c.label;
        EXPECT_EQ(t.lazy.rowCount(), t.plain.rowCount()) << c.label;
        EXPECT_EQ(t.lazy.currentRow(), t.plain.currentRow()) << c.label;
    }
}

TEST(CatalogIntoEmptiedTable, LookingAtRowsChangesNothingAndFindsNamesUnsplit)
{
    TwoTables t;
    const Grid& lazy = t.lazy;
    const auto revision = lazy.revision();
    EXPECT_EQ(lazy.find(0, "ROPE"), 3);
    EXPECT_EQ(lazy.find(0, "anvil"), -1);
    EXPECT_EQ(lazy.find(3, "OIL"), 1);
    EXPECT_FALSE(lazy.isEmpty());
    EXPECT_EQ(lazy.cell(3, 2), "for two");
    EXPECT_EQ(lazy.row(0), std::as_const(t.plain).row(0));
    EXPECT_EQ(lazy.revision(), revision) << "splitting rows into cells is no change of content";

    // A copy shares the text but not what is done to it afterwards.
    Grid copy = t.lazy;
    copy.setCell(0, 1, "Lantern");
    EXPECT_EQ(t.lazy.cell(0, 1), "Lamp");
    EXPECT_EQ(copy.cell(0, 1), "Lantern");
    EXPECT_EQ(copy.cell(0, 3), "rope");
    EXPECT_NE(copy.revision(), t.lazy.revision());
}

TEST(CatalogIntoEmptiedTable, ReadingRenewsTheRevision)
{
    Grid table = emptiedTable(CatalogKind::Skills, 0);
    const auto before = table.revision();
    readCatalogBytes(table, CatalogKind::Skills, "Cooking\r\nMeals\r\nMental\r\n");
    EXPECT_NE(table.revision(), before);
}

namespace {

// Rows "name<i>", "<i>", "code", "text <i>" that count how often a row is split into cells.
class CountedRows : public LazyRows {
public:
    explicit CountedRows(std::size_t size) : size_(size) {}
    std::size_t size() const override { return size_; }
    void fill(std::size_t index, std::vector<std::string>& cells) const override
    {
        ++splits;
        const std::string i = std::to_string(index);
        const std::string values[] = {"name" + i, i, "code", "text " + i};
        for (std::size_t c = 0; c < cells.size() && c < 4; ++c)
            cells[c] = values[c];
    }
    std::string_view firstCell(std::size_t index) const override
    {
        names.push_back("name" + std::to_string(index)); // kept alive for the view
        return names.back();
    }
    mutable int splits = 0;
    mutable std::deque<std::string> names;

private:
    std::size_t size_;
};

} // namespace

TEST(LazyRows, NamesAreReadWithoutSplittingRowsAndEachRowIsSplitOnce)
{
    Grid table(4, 2, false, 0);
    auto rows = std::make_shared<CountedRows>(1000);
    table.adoptLazyRows(rows);
    ASSERT_EQ(table.rowCount(), 1000);

    EXPECT_EQ(table.find(0, "NAME999"), 999);
    EXPECT_EQ(table.firstCell(500), "name500");
    EXPECT_FALSE(table.isEmpty());
    EXPECT_EQ(rows->splits, 1) << "only the first row, looked at by isEmpty";

    EXPECT_EQ(table.cell(3, 700), "text 700");
    EXPECT_EQ(table.cell(1, 700), "700");
    EXPECT_EQ(table.find(3, "TEXT 2"), 2) << "another column splits the rows it passes";
    EXPECT_EQ(rows->splits, 4);
    EXPECT_EQ(table.firstCell(700), "name700");

    table.setCell(0, 10, "changed");
    EXPECT_EQ(table.firstCell(10), "changed");
    EXPECT_EQ(table.find(0, "name10"), -1);
    EXPECT_EQ(rows->splits, 5);

    table.insertRow(0); // a change of the rows splits every row left
    EXPECT_EQ(rows->splits, 1000);
    EXPECT_EQ(table.cell(0, 1), "name0");
    EXPECT_EQ(table.cell(0, 11), "changed");
}

TEST(LazyRows, MoneyTotalsSplitOnlyTheCatalogRowsItPrices)
{
    Sheet s;
    auto rows = std::make_shared<CountedRows>(5000);
    s.catalogs.gear.adoptLazyRows(rows);
    s.gear.append({"2", "name4000"});
    s.gear.append({"1", "NAME17"});
    s.gear.append({"1", "not in the catalog"});
    s.setStartingCash("10000");
    s.MoneyTotals();
    EXPECT_EQ(s.gearMoney, "8017");
    EXPECT_EQ(s.cashRemaining, "1983");
    EXPECT_EQ(rows->splits, 2);
}

TEST(LazyRows, ARowWhoseSplitFailsStaysLazy)
{
    // The split of a row fails once after writing a cell, as running out of memory would.
    class FailingOnce : public CountedRows {
    public:
        FailingOnce() : CountedRows(3) {}
        void fill(std::size_t index, std::vector<std::string>& cells) const override
        {
            if (failNext) {
                failNext = false;
                cells[0] = "half";
                throw std::bad_alloc();
            }
            CountedRows::fill(index, cells);
        }
        mutable bool failNext = true;
    };
    Grid table(4, 2, false, 0);
    table.adoptLazyRows(std::make_shared<FailingOnce>());
    EXPECT_THROW((void)table.cell(2, 1), std::bad_alloc);
    EXPECT_EQ(table.row(1), (Grid::Row{"name1", "1", "code", "text 1"}));
}

TEST(LazyRows, ATableOfLazyRowsChangesAsTheSameTableFilledCellByCell)
{
    // Each change of the rows, on a table with its lazy rows (some of them split and one changed
    // first) and on the same table filled cell by cell: the same rows, row count and selection.
    const struct {
        const char* label;
        std::function<void(Grid&)> change;
    } changes[] = {
        {"nothing", [](Grid&) {}},
        {"clearData", [](Grid& t) { t.clearData(); }},
        {"clearAll", [](Grid& t) { t.clearAll(); }},
        {"fewer rows", [](Grid& t) { t.setRowCount(3); }},
        {"one row", [](Grid& t) { t.setRowCount(1); }},
        {"more rows", [](Grid& t) { t.setRowCount(60); }},
        {"insertRow", [](Grid& t) { t.insertRow(t.rowCount() - 1); }},
        {"removeRow", [](Grid& t) { t.removeRow(t.firstDataRow()); }},
        {"append", [](Grid& t) { (void)t.append({"appended", "9"}); }},
        {"addRow", [](Grid& t) { t.addRow()[0] = "added"; }},
        {"new lazy rows", [](Grid& t) { t.adoptLazyRows(std::make_shared<CountedRows>(7)); }},
        {"no lazy rows", [](Grid& t) { t.adoptLazyRows(nullptr); }},
        {"a single lazy row", [](Grid& t) { t.adoptLazyRows(std::make_shared<CountedRows>(1)); }},
        {"writable rows", [](Grid& t) { t.rows().back()[1] = "last"; }},
    };
    for (const bool titleRow : {false, true}) {
        for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{40}}) {
            for (const auto& c : changes) {
                const std::string label = std::string(c.label) + (titleRow ? ", title row, " : ", ") +
                                          std::to_string(count) + " rows";
                Grid lazy(4, 2, titleRow, 0);
                Grid filled(4, 2, titleRow, 0);
                if (titleRow) {
                    lazy.setTitles({"A", "B", "C", "D"});
                    filled.setTitles({"A", "B", "C", "D"});
                }
                const auto rows = std::make_shared<CountedRows>(count);
                lazy.adoptLazyRows(rows);
                filled.setRowCount(filled.firstDataRow() + static_cast<int>(std::max<std::size_t>(count, 1)));
                while (filled.rowCount() < 2)
                    filled.addRow();
                for (std::size_t i = 0; i < count; ++i)
                    rows->fill(i, filled.row(filled.firstDataRow() + static_cast<int>(i)));
                const int last = lazy.firstDataRow() + static_cast<int>(count) - 1;
                (void)lazy.cell(2, last); // split before the change
                lazy.setCell(1, last, "changed");
                filled.setCell(1, last, "changed");
                lazy.setCurrent(0, last);
                filled.setCurrent(0, last);

                c.change(lazy);
                c.change(filled);
                EXPECT_EQ(lazy.rowCount(), filled.rowCount()) << label;
                EXPECT_EQ(lazy.currentRow(), filled.currentRow()) << label;
                EXPECT_EQ(lazy.isEmpty(), filled.isEmpty()) << label;
                for (int r = lazy.firstDataRow(); r < lazy.rowCount() && r < filled.rowCount(); ++r)
                    EXPECT_EQ(lazy.firstCell(r), filled.firstCell(r)) << label << ", row " << r;
                EXPECT_EQ(std::as_const(lazy).rows(), std::as_const(filled).rows()) << label;
            }
        }
    }
}

namespace {

// Records "name\r\n" each, one field per record, so every line is a name.
std::string namesText(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& n : names)
        text += n + "\r\n";
    return text;
}

// The record numbers in the order of their names by a plain stable sort.
std::vector<std::uint32_t> stableSortedNames(const std::vector<std::string>& names)
{
    std::vector<std::uint32_t> order;
    for (std::uint32_t i = 0; i < names.size(); ++i)
        if (!names[i].empty())
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::string_view(names[a]) < std::string_view(names[b]);
    });
    // The index numbers only the records with a name.
    std::vector<std::uint32_t> numbered(names.size());
    std::uint32_t next = 0;
    for (std::uint32_t i = 0; i < names.size(); ++i)
        numbered[i] = names[i].empty() ? 0 : next++;
    for (auto& o : order)
        o = numbered[o];
    return order;
}

std::vector<std::uint32_t> sortedNames(const std::string& text, BitGather gather)
{
    RecordIndex index = indexRecords(text, 1);
    return sortedByName(std::string_view(text).substr(0, index.textLength), std::move(index.names), gather);
}

} // namespace

TEST(NameOrder, OrdersAsAStableByteSortDoes)
{
    // Sets of names that share long beginnings (past the bytes a head carries, so the sort reads
    // on in the text), are beginnings of each other, end in NUL bytes, or repeat; each ordered
    // with the processor's bit gathering and bit by bit.
    const std::string longStart(70, 'k');
    std::vector<std::pair<const char*, std::vector<std::string>>> sets = {
        {"alike past 32 and 64 bytes",
         {longStart + "b", longStart + "a", longStart, longStart + "a", std::string(40, 'k') + "z", longStart.substr(0, 32),
          longStart.substr(0, 33), longStart.substr(0, 31)}},
        {"NUL bytes against the end", {std::string("ab\0", 3), "ab", std::string("ab\0\0", 4), "ab", std::string(40, 'q'),
                                      std::string(40, 'q') + std::string(1, '\0'), std::string(40, 'q')}},
        {"high bytes", {"\xff", "\x80z", "z", "\x80", "\xe9t\xe9", "A"}},
    };
    // A chain: names that each begin the next, shuffled, many more than a range sorted by
    // insertion, so the sort goes down a level for each of them.
    std::vector<std::string> chain;
    for (int length = 1; length <= 300; ++length)
        chain.push_back(std::string(static_cast<std::size_t>(length), 'c'));
    std::shuffle(chain.begin(), chain.end(), std::mt19937(5));
    sets.push_back({"a chain of beginnings", chain});
    // Many random names over a few bytes: every kind of digit, long equal runs, empty names.
    std::mt19937 rng(77);
    for (const std::size_t count : {20u, 200u, 5000u, 40000u}) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < count; ++i) {
            std::string name = rng() % 3 == 0 ? "Field Rope, model " : "";
            for (std::size_t c = rng() % 12; c > 0; --c)
                name += "aAz \0\xff\x01"[rng() % 7];
            names.push_back(name);
        }
        sets.push_back({"random names", names});
    }
    // Many names alike in their first 32, 40 or 64 bytes, so that large ranges read on in the
    // text, and differ right after.
    std::vector<std::string> alike;
    for (int i = 0; i < 3000; ++i) {
        std::string name = longStart.substr(0, i % 3 == 0 ? 32 : i % 3 == 1 ? 40 : 64);
        for (std::size_t c = rng() % 6; c > 0; --c)
            name += "ab\0y"[rng() % 4];
        alike.push_back(name);
    }
    sets.push_back({"many names alike past 32 bytes", alike});
    for (const auto& [label, names] : sets) {
        const std::string text = namesText(names);
        const auto expected = stableSortedNames(names);
        EXPECT_EQ(sortedNames(text, BitGather::Fastest), expected) << label << ", " << names.size() << " names";
        EXPECT_EQ(sortedNames(text, BitGather::BitByBit), expected) << label << ", bit by bit";
    }
}

TEST(RecordIndexer, FedInPiecesFindsWhatOneGoFinds)
{
    // Every way of cutting short texts into two pieces, and long texts cut at random: a CR at the
    // end of a piece with its LF in the next, a Ctrl-Z at either side of a cut, a last line
    // without a CR; all four record lengths.
    std::vector<std::string> texts = {
        "b\r\n1\r\nx\r\nd\r\na\r\n2\r\ny\r\ne\r\n", "b\r1\rx\rd\ra\r2\ry\re\r", "b\r\n\n1\r\nx\r\nd\r\na",
        "b\r\n1\r\nx\r\nd\r\na\r\n2\x1a\r\ny\r\ne\r\n", "\r\n1\r\nx\r\nd\r\na\r\n2\r\ny\r\ne\r\n\r\n3\r\n", "\x1a" "b\r\n"};
    std::mt19937 rng(99);
    for (int i = 0; i < 40; ++i)
        texts.push_back(randomText(rng, 100 + rng() % 3000, i % 2 == 0));
    const auto same = [](const RecordIndex& a, const RecordIndex& b) {
        if (a.textLength != b.textLength || a.start != b.start || a.names.size() != b.names.size())
            return false;
        for (std::size_t i = 0; i < a.names.size(); ++i)
            if (a.names[i].words != b.names[i].words || a.names[i].record != b.names[i].record ||
                a.names[i].start != b.names[i].start)
                return false;
        return true;
    };
    for (const std::string& text : texts) {
        for (const int fields : {1, 3, 4, 10}) {
            const RecordIndex whole = indexRecords(text, fields);
            std::vector<std::vector<std::size_t>> cuts;
            if (text.size() < 40) {
                for (std::size_t cut = 0; cut <= text.size(); ++cut)
                    cuts.push_back({cut});
            } else {
                for (int k = 0; k < 5; ++k) {
                    std::vector<std::size_t> c;
                    for (std::size_t at = rng() % 200; at < text.size(); at += 1 + rng() % 300)
                        c.push_back(at);
                    cuts.push_back(c);
                }
            }
            for (const auto& c : cuts) {
                RecordIndexer indexer(fields, text.size());
                for (const std::size_t at : c)
                    indexer.feed(std::string_view(text).substr(0, at));
                EXPECT_TRUE(same(indexer.finish(text), whole)) << fields << " fields, cut at " << c.front() << " of "
                                                               << text.size() << " bytes";
                if (HasFailure())
                    return;
            }
        }
    }
}

TEST(CatalogFile, ReadInPiecesGivesWhatItsBytesGive)
{
    // A file much larger than one read, with a CR at the end of the first piece and its LF at the
    // start of the next, and a name cut by the end of the second piece: read from the file, it
    // gives the table that its bytes give read from memory.
    const std::size_t piece = kCatalogReadPiece;
    std::string bytes;
    std::mt19937 rng(3);
    const auto record = [&] {
        return "Item " + std::to_string(rng() % 100000) + "\r\n" + std::to_string(rng() % 99) + "\r\n1/A\r\nText\r\n";
    };
    while (bytes.size() < piece - 40)
        bytes += record();
    bytes += std::string(piece - 1 - bytes.size(), 'x'); // a long name whose CR ends the first piece
    bytes += "\r\n1\r\n1/A\r\nText\r\n";
    while (bytes.size() < 2 * piece - 3)
        bytes += record();
    bytes.resize(2 * piece - 3);
    bytes += "\r\nCut name across pieces\r\n5\r\n2/B\r\nText\r\n";
    while (bytes.size() < 3 * piece + 1000)
        bytes += record();
    ASSERT_EQ(bytes.substr(piece - 1, 2), "\r\n");

    ScratchDirectory dir;
    put(dir.path() / "gear.Dat", bytes);
    WorkingDirectory cwd(dir.path());
    for (const bool endMark : {false, true}) {
        if (endMark) {
            bytes[2 * piece] = '\x1a';
            put(dir.path() / "gear.Dat", bytes);
        }
        Catalogs catalogs;
        ProgressLog fromFile;
        loadCatalog(catalogs, CatalogKind::Gear, &fromFile);
        Grid expected = emptiedTable(CatalogKind::Gear, 0);
        ProgressLog fromBytes;
        readCatalogBytes(expected, CatalogKind::Gear, bytes, &fromBytes);
        EXPECT_EQ(catalogs.gear.rows(), expected.rows()) << (endMark ? "with" : "without") << " a Ctrl-Z";
        EXPECT_EQ(fromFile.calls, fromBytes.calls);
        EXPECT_GT(catalogs.gear.rowCount(), 1000);
    }
}
