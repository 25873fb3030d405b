#pragma once
// The undo history of the sheet and its changed mark. A step is recorded at the end of every
// command (the end of the outermost Sheet::Batch) that left the sheet different from before. The
// history keeps one copy of the present state, and for each step only what the step changed: the
// single values that changed, the advantage list when it changed, and per table either the cells
// changed in place or the run of rows that took the place of other rows. Undo and redo swap the
// values of a step with those of the present state. Catalogs, the tables' current cells and title
// rows are not part of it; the advantage selection comes back with the step. The history keeps at
// most kSteps steps and kBytes bytes of them; the oldest go first.
#include "core/base/Grid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace folio {

class Sheet;

// A list of texts kept as one text and the ends of its entries, so that a list of many short
// entries (a file of empty lines gives one a byte) costs a few bytes an entry, not a string each.
class TextList {
public:
    TextList() = default;
    explicit TextList(const std::vector<std::string>& list);
    std::vector<std::string> entries() const;
    bool holds(const std::vector<std::string>& list) const noexcept;
    std::size_t bytes() const noexcept;

private:
    std::string texts_;
    std::vector<std::size_t> ends_;
};

// Everything of the sheet that undo puts back.
struct SheetState {
    std::vector<std::string> texts;               // the text fields, in the order of the field list
    std::vector<int> numbers;                     // integer fields (value and bounds), flags, mode, system
    TextList advantages;                          // the advantage list
    std::array<std::vector<Grid::Row>, 3> tables; // the data rows of weapons, skills, gear
    std::array<std::uint64_t, 3> revisions{};     // the sheet tables' revisions they match
    int advantageIndex = -1;
};

// The state of `sheet`.
SheetState captureState(const Sheet& sheet);

// Puts the state into the sheet, running no change rule; the tables keep their title rows.
void restoreState(Sheet& sheet, const SheetState& state);

// What one step changed, holding the values of the state on its other side: applying it to a
// state swaps its values with those of the state, so that it then leads back. Merging a further
// change of a value it holds into the last step (typing on in the same field) leaves the step as it
// is: its value stays the one from before the step, only the present state moves on.
struct HistoryStep {
    // A cell of a data row (row 0 is the first data row) and the length of its text.
    struct Cell {
        std::uint32_t row;
        std::uint32_t col;
        std::uint32_t size;
    };
    // The change of one table: cells changed in place, or a run of rows replaced.
    struct Table {
        std::vector<Cell> cells;
        std::string texts; // the texts of `cells`, one after another
        // The `replaced` data rows from `at` on make way for `rows`.
        std::uint32_t at = 0;
        std::uint32_t replaced = 0;
        std::vector<Grid::Row> rows;

        bool replacesRows() const noexcept { return replaced != 0 || !rows.empty(); }
        bool changed() const noexcept { return !cells.empty() || replacesRows(); }
    };

    std::vector<std::pair<std::uint32_t, std::string>> texts; // index into SheetState::texts
    std::vector<std::pair<std::uint32_t, int>> numbers;       // index into SheetState::numbers
    std::optional<TextList> advantages;
    std::array<Table, 3> tables;
    int advantageIndex = -1;
    std::uint64_t id = 0;  // tells states apart for the changed mark
    std::size_t bytes = 0; // what the step holds, as bytesOf counts it
    // Changes a value the character file keeps (not only the printer choice): only such a step
    // marks the sheet changed.
    bool stored = false;

    // Changes rows or cells of a table.
    bool changesTables() const noexcept;
    // Changes nothing of the content (a selection aside).
    bool empty() const noexcept;
};

// The bytes a step holds: its texts, cells and rows with what each string and vector costs.
std::size_t bytesOf(const HistoryStep& step) noexcept;

class SheetHistory {
public:
    // The number of steps that undo can go back.
    static constexpr std::size_t kSteps = 200;
    // The most bytes the steps hold together (see bytesOf); a single step larger than this is not
    // kept at all.
    static constexpr std::size_t kBytes = 64 * 1024 * 1024;

    // Starts anew with the sheet's state as present and saved state.
    void reset(const Sheet& sheet);

    // Closes a step when the sheet differs from the present state. A change that is keys typed
    // into the field `typed` (a text field of the sheet) joins the step before when that one was
    // keys typed into the same field too, with no other step, undo or save between. When memory
    // runs out, the history lets every step go and throws OutOfMemory, and the sheet counts as
    // changed; each later record tries to take the sheet as it then is for its present state
    // (quietly, without it there is no step to undo).
    void record(const Sheet& sheet, const void* typed = nullptr);

    // Lets every step go, undo and redo alike.
    void dropSteps() noexcept;

    // The bytes the steps hold together.
    std::size_t bytes() const noexcept { return bytes_; }

    // Puts the present state back into the sheet, dropping what is not recorded yet (nothing when
    // memory ran out before and the present state is not known).
    void restorePresent(Sheet& sheet) const;

    // The sheet holds a change of what the file keeps that is not recorded yet.
    bool differsFromPresent(const Sheet& sheet) const;

    bool canUndo() const noexcept { return !undo_.empty(); }
    bool canRedo() const noexcept { return !redo_.empty(); }
    // Each puts the state one step back or forward into the sheet; false when there is none.
    // When memory runs out on the way, the history lets every step go and throws OutOfMemory.
    bool undo(Sheet& sheet);
    bool redo(Sheet& sheet);

    // The present state is the one in the file (after saving or loading).
    void markSaved() noexcept
    {
        savedId_ = presentId_;
        typed_ = nullptr;
    }
    // The present state is not the one of any file (a character brought back from a copy).
    void forgetSaved() noexcept { savedId_ = 0; }
    // Changed since the last markSaved or reset.
    bool modified() const noexcept { return presentId_ != savedId_; }

private:
    void recordStep(const Sheet& sheet, const void* typed);
    // Applies the last step of `from` to the sheet, the step that leads back going onto `to`;
    // `doing` names it for a message.
    bool travel(Sheet& sheet, std::deque<HistoryStep>& from, std::deque<HistoryStep>& to, const char* doing);
    void travelStep(Sheet& sheet, std::deque<HistoryStep>& from, std::deque<HistoryStep>& to);
    // Drops the oldest steps, undo steps first, until the steps hold at most kBytes.
    void trim() noexcept;
    // Lets every step and the present state go, after memory ran out.
    void forget() noexcept;
    std::uint64_t newId() noexcept { return ++lastId_; }

    std::deque<HistoryStep> undo_; // oldest first
    SheetState present_;
    std::deque<HistoryStep> redo_; // the next redo last
    std::uint64_t presentId_ = 0;
    std::uint64_t lastId_ = 0;
    std::uint64_t savedId_ = 0;
    const void* typed_ = nullptr; // the field the last step typed into, if it was typing
    std::size_t bytes_ = 0;       // what the steps of undo_ and redo_ hold
    bool presentKnown_ = true;    // false after memory ran out, until the next record
};

} // namespace folio
