#pragma once
// The undo history of the sheet and its changed mark. A step is recorded at the end of every
// command (the end of the outermost Sheet::Batch) that left the sheet different from before: the
// whole state of the sheet is kept, its three tables shared with the step before as long as they
// are unchanged. Catalogs, selections and the tables' title rows are not part of it.
#include "core/base/Grid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace folio {

class Sheet;

// Everything of the sheet that undo puts back.
struct SheetState {
    std::vector<std::string> texts;      // the text fields, in the order of the field list
    std::vector<int> numbers;            // integer fields (value and bounds), flags, mode, system
    std::vector<std::string> advantages; // the advantage list
    std::array<std::shared_ptr<const Grid>, 3> tables; // weapons, skills, gear
    std::array<std::uint64_t, 3> revisions{};          // the sheet tables' revisions they match
    int advantageIndex = -1;
    std::uint64_t id = 0; // tells states apart for the changed mark

    // The same character (selections aside), for a state captured against `other`, which shares
    // the tables that are equal.
    bool sameContent(const SheetState& other) const;
};

// The state of `sheet`; tables equal to those of `previous` are shared with it.
SheetState captureState(const Sheet& sheet, const SheetState* previous = nullptr);

// Puts the state into the sheet, running no change rule; the tables keep their title rows.
void restoreState(Sheet& sheet, const SheetState& state);

class SheetHistory {
public:
    // The number of steps that undo can go back.
    static constexpr std::size_t kSteps = 200;

    // Starts anew with the sheet's state as present and saved state.
    void reset(const Sheet& sheet);

    // Closes a step when the sheet differs from the present state.
    void record(const Sheet& sheet);

    // The sheet holds a change that is not recorded yet.
    bool differsFromPresent(const Sheet& sheet) const;

    bool canUndo() const noexcept { return !undo_.empty(); }
    bool canRedo() const noexcept { return !redo_.empty(); }
    // Each puts the state one step back or forward into the sheet; false when there is none.
    bool undo(Sheet& sheet);
    bool redo(Sheet& sheet);

    // The present state is the one in the file (after saving or loading).
    void markSaved() noexcept { savedId_ = present_.id; }
    // Changed since the last markSaved or reset.
    bool modified() const noexcept { return present_.id != savedId_; }

private:
    // Puts the last state of `from` into the sheet, the present one going onto `to`.
    bool travel(Sheet& sheet, std::deque<SheetState>& from, std::deque<SheetState>& to);
    void step(Sheet& sheet, SheetState next);
    std::uint64_t newId() noexcept { return ++lastId_; }

    std::deque<SheetState> undo_; // oldest first
    SheetState present_;
    std::deque<SheetState> redo_; // the next redo last
    std::uint64_t lastId_ = 0;
    std::uint64_t savedId_ = 0;
};

} // namespace folio
