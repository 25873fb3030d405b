#pragma once
// A table of text cells with a fixed column count. Sheet tables keep their column titles in
// row 0 and their data from row 1; catalog tables of the purchase dialogs have no title row.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace folio {

// Data rows that a table receives whole but splits into cells only when a row is first looked at
// (a large catalog read from its file: most of its rows are never shown). Immutable once handed
// to a table; tables copied from each other share it.
class LazyRows {
public:
    virtual ~LazyRows() = default;
    virtual std::size_t size() const = 0;
    // Writes the cells of row `index` into `cells` (as many cells as the table has columns, empty).
    virtual void fill(std::size_t index, std::vector<std::string>& cells) const = 0;
    // The cell of row `index` in column 0, without splitting the row.
    virtual std::string_view firstCell(std::size_t index) const = 0;
};

class Grid {
public:
    using Row = std::vector<std::string>;

    // titleRow: row 0 holds column titles. keyColumn: the column that tells whether the
    // table is empty (the name column). rows: the row count at creation.
    Grid(int columns, int rows, bool titleRow, int keyColumn);

    int colCount() const noexcept { return columns_; }
    int rowCount() const noexcept { return static_cast<int>(rows_.size() + lazyRowCount()); }
    bool hasTitleRow() const noexcept { return titleRow_; }
    int keyColumn() const noexcept { return keyColumn_; }
    int firstDataRow() const noexcept { return titleRow_ ? 1 : 0; }

    const std::string& cell(int col, int row) const { return this->row(row).at(static_cast<std::size_t>(col)); }
    // The cell of column 0, read without splitting a lazy row into cells (for going over every
    // name of a large catalog). Valid until the table changes.
    std::string_view firstCell(int row) const;
    void setCell(int col, int row, std::string text);
    const Row& row(int r) const { return materialized(static_cast<std::size_t>(r)); }
    // The writable row and rows: taking them counts as a change of the table's content. A row
    // always keeps one cell per column (a row without cells is a lazy row, see below).
    Row& row(int r) { touch(); return materialized(static_cast<std::size_t>(r)); }
    std::vector<Row>& rows() { touch(); unpack(); return rows_; }
    const std::vector<Row>& rows() const;

    // Replaces the data rows by `rows` (a title row stays), keeping at least 2 rows in all as
    // every table does: missing ones are empty. The rows are split into cells on first access.
    void adoptLazyRows(std::shared_ptr<const LazyRows> rows);

    // A number that changes with every change of the cells or rows (not of the selection). It is
    // unique across all tables of the process: a copy, or another table at the same address,
    // never carries the revision of a table whose content it does not share by construction.
    std::uint64_t revision() const noexcept { return revision_.get(); }

    // Adds empty rows at the end or drops rows from the end.
    void setRowCount(int n);
    void insertRow(int at);   // adds one empty row before `at`
    void removeRow(int at);   // drops a row outright (used by the table routines)
    Row& addRow();            // adds one empty row at the end and returns it

    // Empty: the key cell of the first data row is empty.
    bool isEmpty() const;

    // The append rule: an empty table receives the cells in its first data row, otherwise
    // one row is added at the end. Missing cells are left empty; returns the row written.
    int append(const Row& cells);

    // Empties every data row and leaves the table with its title row (if any) and one
    // empty data row: 2 rows in all.
    void clearData();

    // Empties every cell of every row, title row included, and sets the row count to 2.
    void clearAll();

    // Writes the titles into row 0 (only for a table with a title row).
    void setTitles(const std::vector<std::string_view>& titles);

    // First data row whose cell in `col` equals `name` ignoring letter case; -1 if none.
    int find(int col, std::string_view name) const;

    // The selected cell. The title row cannot be selected.
    int currentRow() const noexcept { return currentRow_; }
    int currentCol() const noexcept { return currentCol_; }
    void setCurrent(int col, int row);

private:
    struct SpareRows;

    // While a table holds lazy rows, rows_ holds only the rows before them (the title row), and
    // the data rows are those of lazy_: data row r is row r - firstDataRow() of lazy_, split into
    // cells (kept in split_) when first looked at. The rows' structure never changes while lazy
    // rows remain: every change of it first moves them into rows_ (unpack) or drops them, so a
    // table of many lazy rows is emptied or given new ones without any work per row.
    std::size_t lazyRowCount() const noexcept { return lazy_ ? lazyRows_ : 0; }
    // The row, split into cells first if it still is a lazy row.
    Row& materialized(std::size_t r) const;
    // Moves the first `keep` lazy rows into rows_, split, and drops the others (the cells of those
    // that were split go to `spare`, if given). Changes nothing if a split fails.
    void settleLazyRows(std::size_t keep, SpareRows* spare) const;
    void unpack() const { settleLazyRows(lazyRowCount(), nullptr); }
    void fixCurrent();
    void touch() noexcept { revision_.renew(); }
    void releaseRowsFrom(std::size_t keep);

    // Rows dropped by a clear or a shrink keep their cells' storage for the next rows added, so
    // reloading a large catalog neither frees nor allocates its cells again. Never copied.
    struct SpareRows {
        SpareRows() = default;
        SpareRows(const SpareRows&) {}
        SpareRows(SpareRows&&) noexcept = default;
        SpareRows& operator=(const SpareRows&) { return *this; }
        SpareRows& operator=(SpareRows&&) noexcept = default;
        ~SpareRows() = default;
        std::vector<Row> rows;
    };

    // A change only marks the revision as spent (cheap enough for every row added); the next
    // call of revision() then takes a new number. Copies start with a spent revision, and a table
    // moved from has lost its rows, so its revision is spent as well.
    struct Revision {
        Revision() noexcept = default;
        Revision(const Revision&) noexcept {}
        Revision& operator=(const Revision&) noexcept { renew(); return *this; }
        Revision(Revision&& from) noexcept { from.renew(); }
        Revision& operator=(Revision&& from) noexcept { renew(); from.renew(); return *this; }
        ~Revision() = default;
        void renew() noexcept { value = 0; }
        std::uint64_t get() const noexcept;
        mutable std::uint64_t value = 0;
    };

    int columns_;
    bool titleRow_;
    int keyColumn_;
    // Mutable: splitting a lazy row into its cells in a const accessor changes no content. A Grid
    // holding lazy rows is therefore not safe to read from two threads at once.
    mutable std::vector<Row> rows_;
    mutable std::shared_ptr<const LazyRows> lazy_;
    // lazy_->size(), asked for on every look at the row count.
    std::size_t lazyRows_ = 0;
    // The lazy rows split so far, by their number in lazy_.
    mutable std::unordered_map<std::size_t, Row> split_;
    int currentRow_;
    int currentCol_ = 0;
    SpareRows spare_;
    Revision revision_;
};

} // namespace folio
