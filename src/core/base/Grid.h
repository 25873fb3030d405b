#pragma once
// A table of text cells with a fixed column count. Sheet tables keep their column titles in
// row 0 and their data from row 1; catalog tables of the purchase dialogs have no title row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

class Grid {
public:
    using Row = std::vector<std::string>;

    // titleRow: row 0 holds column titles. keyColumn: the column that tells whether the
    // table is empty (the name column). rows: the row count at creation.
    Grid(int columns, int rows, bool titleRow, int keyColumn);

    int colCount() const noexcept { return columns_; }
    int rowCount() const noexcept { return static_cast<int>(rows_.size()); }
    bool hasTitleRow() const noexcept { return titleRow_; }
    int keyColumn() const noexcept { return keyColumn_; }
    int firstDataRow() const noexcept { return titleRow_ ? 1 : 0; }

    const std::string& cell(int col, int row) const
    {
        return this->row(row).at(static_cast<std::size_t>(col));
    }
    // The cell of column 0 of a row.
    std::string_view firstCell(int row) const { return cell(0, row); }
    void setCell(int col, int row, std::string text);
    const Row& row(int r) const { return rows_.at(static_cast<std::size_t>(r)); }
    // The writable row and rows: taking them counts as a change of the table's content. A row
    // always keeps one cell per column.
    Row& row(int r)
    {
        touch();
        return rows_.at(static_cast<std::size_t>(r));
    }
    std::vector<Row>& rows()
    {
        touch();
        return rows_;
    }
    const std::vector<Row>& rows() const noexcept { return rows_; }

    // A number that changes with every change of the cells or rows (not of the selection), so a
    // view can tell that a table it shows is unchanged. It is unique across all tables of the
    // process: a copy, or another table at the same address, never carries the revision of a
    // table whose content it does not share by construction.
    std::uint64_t revision() const noexcept { return revision_.get(); }

    // Adds empty rows at the end or drops rows from the end.
    void setRowCount(int n);
    void insertRow(int at); // adds one empty row before `at`
    void removeRow(int at); // drops a row outright (used by the table routines)
    Row& addRow();          // adds one empty row at the end and returns it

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
    void fixCurrent();
    void touch() noexcept { revision_.renew(); }

    // A change only marks the revision as spent (cheap enough for every row added); the next
    // call of revision() then takes a new number. Copies start with a spent revision, and a table
    // moved from has lost its rows, so its revision is spent as well.
    struct Revision {
        Revision() noexcept = default;
        Revision(const Revision&) noexcept {}
        Revision& operator=(const Revision&) noexcept
        {
            renew();
            return *this;
        }
        Revision(Revision&& from) noexcept { from.renew(); }
        Revision& operator=(Revision&& from) noexcept
        {
            renew();
            from.renew();
            return *this;
        }
        ~Revision() = default;
        void renew() noexcept { value = 0; }
        std::uint64_t get() const noexcept;
        mutable std::uint64_t value = 0;
    };

    int columns_;
    bool titleRow_;
    int keyColumn_;
    std::vector<Row> rows_;
    int currentRow_;
    int currentCol_ = 0;
    Revision revision_;
};

} // namespace folio
