/*
 * Keeps undo and redo as differences against one full copy of the sheet, present_. Recording
 * compares the sheet with that copy and swaps the differences in, so the step is left holding the
 * older values; undo and redo swap a step into the copy again, write the result to the sheet and
 * move the step to the other deque. Swapping twice restores what was there, so one step serves
 * both directions. Steps name values by their position in the walk of forEachValue, so capturing,
 * comparing and restoring must visit the fields in the same order. A failure midway drops the
 * whole history, since the copy may then be half swapped.
 */
#include "core/sheet/History.h"

#include "core/base/Errors.h"
#include "core/sheet/Sheet.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>

namespace folio {

namespace {

using Rows = std::vector<Grid::Row>;

// Every single value of the sheet, in the order of the sheet's field list: `text` sees the text
// fields, `number` the integer fields, `flag` the flags and choices.
template <class S, class Text, class Number, class Flag>
void forEachValue(S& s, Text&& text, Number&& number, Flag&& flag)
{
    Sheet::forEachField(s, [&](auto& field, const char*) {
        using Field = std::remove_cv_t<std::remove_reference_t<decltype(field)>>;
        // An integer field takes three places in the list of numbers (value, lower, upper) and a
        // flag takes one; each function that walks the numbers has to advance by the same amounts.
        if constexpr (std::is_same_v<Field, IntField>)
            number(field);
        else if constexpr (std::is_same_v<Field, std::string>)
            text(field);
        else
            flag(field);
    });
}

template <class S>
auto tablesOf(S& s)
{
    // This order is the index into the table arrays of the state, the step and the revisions, so
    // it must be the same everywhere. As a template it yields const tables for a const sheet.
    return std::array{&s.weapons, &s.skills, &s.gear};
}

std::span<const Grid::Row> dataRows(const Grid& table)
{
    // Heading rows are left out, so row 0 of a state is the table's first data row. The span
    // points into the table and holds only until its rows are replaced or resized.
    return std::span(table.rows()).subspan(static_cast<std::size_t>(table.firstDataRow()));
}

std::array<std::uint64_t, 3> revisionsOf(const Sheet& sheet)
{
    const auto tables = tablesOf(sheet);
    return {tables[0]->revision(), tables[1]->revision(), tables[2]->revision()};
}

// Puts every single value, the advantage list and its selection of the state into the sheet.
void restoreValues(Sheet& sheet, const SheetState& state)
{
    auto text = state.texts.begin();
    auto number = state.numbers.begin();
    forEachValue(
        sheet, [&](std::string& t) { t = *text++; },
        [&](IntField& f) {
            // The bounds travel with the value, in the order captureState stored them, so a value
            // allowed by a raised limit comes back together with that limit.
            f.restore(number[0], number[1], number[2]);
            number += 3;
        },
        [&](auto& flag) { flag = static_cast<std::remove_reference_t<decltype(flag)>>(*number++); });
    sheet.advantages = state.advantages.entries();
    // An index past the end of the restored list becomes -1 instead of pointing at no entry.
    sheet.advantageIndex =
        state.advantageIndex < static_cast<int>(sheet.advantages.size()) ? state.advantageIndex : -1;
}

// What turns the rows `from` into the rows `to`, holding the texts of `to`: past the rows that
// both begin and end with, the cells that differ when as many rows remain on both sides, otherwise
// the remaining rows of `to` in place of those of `from`.
HistoryStep::Table tableChange(const Rows& from, std::span<const Grid::Row> to)
{
    // From A B C D to A C D the head is 1 and the tail 2, which leaves one old row to replace by
    // none. From A B C D to A X C D the same head and tail leave one row on each side, and only
    // its differing cells are kept.
    const std::size_t shorter = std::min(from.size(), to.size());
    std::size_t head = 0;
    while (head < shorter && from[head] == to[head])
        ++head;
    std::size_t tail = 0;
    // Counting the head in the limit stops a row from being matched twice. From A A to A the head
    // is already 1, so the tail stays 0 and exactly one row is dropped.
    while (head + tail < shorter && from[from.size() - 1 - tail] == to[to.size() - 1 - tail])
        ++tail;
    const std::size_t fromEnd = from.size() - tail;
    const std::size_t toEnd = to.size() - tail;

    HistoryStep::Table change;
    // Rows of different width cannot be patched cell by cell, so they are replaced whole. Equal
    // contents also end up here, with an empty range and therefore an empty change.
    const bool inPlace =
        from.size() == to.size() &&
        std::equal(from.begin() + head, from.begin() + fromEnd, to.begin() + head,
                   [](const Grid::Row& a, const Grid::Row& b) { return a.size() == b.size(); });
    if (inPlace) {
        for (std::size_t r = head; r < fromEnd; ++r)
            for (std::size_t c = 0; c < to[r].size(); ++c)
                if (from[r][c] != to[r][c]) {
                    // Only the length is kept per cell, and the texts are joined in cell order:
                    // "12" and "Bow" become "12Bow" with sizes 2 and 3. Readers must go through
                    // the cells in this same order to find where each text starts.
                    change.cells.push_back({static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c),
                                            static_cast<std::uint32_t>(to[r][c].size())});
                    change.texts += to[r][c];
                }
        // bytesOf counts capacity, so spare room would be charged against the history's memory
        // limit for as long as the step is kept.
        change.cells.shrink_to_fit();
        change.texts.shrink_to_fit();
    } else {
        change.at = static_cast<std::uint32_t>(head);
        change.replaced = static_cast<std::uint32_t>(fromEnd - head);
        change.rows.assign(to.begin() + static_cast<std::ptrdiff_t>(head),
                           to.begin() + static_cast<std::ptrdiff_t>(toEnd));
    }
    return change;
}

// Swaps the cells and rows of the change with those of `rows`.
void swapInto(Rows& rows, HistoryStep::Table& change)
{
    // The length of all outgoing texts is added up first, so the loop below fills `others` without
    // regrowing it.
    std::size_t size = 0;
    for (const HistoryStep::Cell& cell : change.cells)
        size += rows[cell.row][cell.col].size();
    std::string others;
    others.reserve(size);
    std::size_t next = 0;
    for (HistoryStep::Cell& cell : change.cells) {
        std::string& text = rows[cell.row][cell.col];
        // The order matters in this loop: the old text is saved before it is overwritten, and
        // `next` moves on by the incoming size before that size is replaced by the outgoing one.
        const auto held = static_cast<std::uint32_t>(text.size());
        others += text;
        text.assign(change.texts, next, cell.size);
        next += cell.size;
        cell.size = held;
    }
    change.texts = std::move(others);

    if (!change.replacesRows())
        return;
    const auto at = rows.begin() + change.at;
    const auto end = at + change.replaced;
    // The old rows are moved out before the erase destroys them; `at` and `end` must not be used
    // after it.
    Rows replaced(std::make_move_iterator(at), std::make_move_iterator(end));
    rows.insert(rows.erase(at, end), std::make_move_iterator(change.rows.begin()),
                std::make_move_iterator(change.rows.end()));
    // Taken before change.rows is overwritten. Putting 3 rows in place of 1 leaves a change that
    // replaces 3 rows by 1, which is what swapping back needs.
    change.replaced = static_cast<std::uint32_t>(change.rows.size());
    change.rows = std::move(replaced);
}

// Writes the rows of the state into the table at the places of a change that was just swapped
// into the state (so that the change holds what the table holds there).
void writeTable(Grid& table, const Rows& rows, const HistoryStep::Table& change)
{
    auto& live = table.rows();
    const auto first = static_cast<std::size_t>(table.firstDataRow());
    // State rows count from the first data row, so the number of heading rows is added to reach
    // the table's own row.
    for (const HistoryStep::Cell& cell : change.cells)
        live[first + cell.row][cell.col] = rows[cell.row][cell.col];
    if (!change.replacesRows())
        return;
    // The rows the table holds in the run are overwritten (keeping their cells' storage), the
    // rest added or dropped.
    const auto held = static_cast<std::ptrdiff_t>(change.rows.size());
    // After the swap, `replaced` counts the rows now in the state and `rows` holds those still in
    // the table. With 3 held and 1 wanted, one row is overwritten and two are erased; with equal
    // counts the erase gets an empty range.
    const auto wanted = static_cast<std::ptrdiff_t>(change.replaced);
    const auto kept = std::min(held, wanted);
    const auto at = live.begin() + static_cast<std::ptrdiff_t>(first + change.at);
    const auto source = rows.begin() + change.at;
    std::copy(source, source + kept, at);
    if (wanted > held)
        live.insert(at + kept, source + kept, source + wanted);
    else
        live.erase(at + kept, at + held);
    table.setCurrent(table.currentCol(), table.currentRow()); // the current cell stays in the table
}

// What the sheet holds where it differs from the state.
HistoryStep difference(const Sheet& sheet, const SheetState& state)
{
    HistoryStep step;
    std::uint32_t text = 0;
    std::uint32_t number = 0;
    auto compare = [&](int value) {
        // The counter moves on for unchanged values too, as the index has to name the place in
        // state.numbers.
        if (value != state.numbers[number])
            step.numbers.emplace_back(number, value);
        ++number;
    };
    forEachValue(
        sheet,
        [&](const std::string& t) {
            // A changed printer choice still makes a step that can be undone; it only leaves
            // `stored` unset. The field is recognised by its address, not by its text.
            if (t != state.texts[text]) {
                step.texts.emplace_back(text, t);
                // The printer choice belongs to this desk, not to the character's file.
                step.stored = step.stored || &t != &sheet.printerChoice;
            }
            ++text;
        },
        [&](const IntField& f) {
            compare(f.value());
            compare(f.lower());
            compare(f.upper());
        },
        [&](const auto& flag) { compare(static_cast<int>(flag)); });
    // The list is kept whole when anything in it differs, not entry by entry.
    if (!state.advantages.holds(sheet.advantages))
        step.advantages.emplace(sheet.advantages);
    // Copied without comparing, and HistoryStep::empty does not look at it, so moving the
    // selection alone makes no step.
    step.advantageIndex = sheet.advantageIndex;
    const auto tables = tablesOf(sheet);
    // An equal revision lets an untouched table be skipped without comparing its rows. A different
    // one only means the table may have changed; tableChange then decides.
    for (std::size_t t = 0; t < tables.size(); ++t)
        if (tables[t]->revision() != state.revisions[t])
            step.tables[t] = tableChange(state.tables[t], dataRows(*tables[t]));
    step.stored = step.stored || !step.numbers.empty() || step.advantages || step.changesTables();
    return step;
}

// Joins `later`, the step right after `step` (both of single values only), into `step`: a value
// both changed keeps the one from before `step`.
void join(HistoryStep& step, HistoryStep& later)
{
    // Both steps hold older values by now. When a text goes from "A" to "Ab" to "Abc", `step`
    // holds "A" and `later` holds "Ab"; "A" stays, so one undo takes back the whole run.
    const auto add = [](auto& into, auto& from) {
        for (auto& value : from)
            if (std::none_of(into.begin(), into.end(), [&](const auto& v) { return v.first == value.first; }))
                into.push_back(std::move(value));
    };
    add(step.texts, later.texts);
    add(step.numbers, later.numbers);
    step.stored = step.stored || later.stored;
}

// What a string holds beyond itself: its text, when it does not fit into the string.
std::size_t heapOf(const std::string& text) noexcept
{
    // An empty string's capacity is what fits inside the object itself; a larger capacity means a
    // separate buffer, counted with one byte for the terminator.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

template <class T>
std::size_t bufferOf(const std::vector<T>& list) noexcept
{
    return list.capacity() * sizeof(T);
}

std::size_t bytesOf(const std::vector<std::string>& list) noexcept
{
    std::size_t bytes = bufferOf(list);
    for (const std::string& text : list)
        bytes += heapOf(text);
    return bytes;
}

// Swaps the values of the step with those of the state.
void swapInto(SheetState& state, HistoryStep& step)
{
    for (auto& [index, text] : step.texts)
        std::swap(state.texts[index], text);
    for (auto& [index, number] : step.numbers)
        std::swap(state.numbers[index], number);
    if (step.advantages)
        std::swap(state.advantages, *step.advantages);
    std::swap(state.advantageIndex, step.advantageIndex);
    // A table without changes passes through as well: it has no cells and no rows to replace, so
    // nothing moves.
    for (std::size_t t = 0; t < step.tables.size(); ++t)
        swapInto(state.tables[t], step.tables[t]);
}

} // namespace

TextList::TextList(const std::vector<std::string>& list)
{
    // Entries are joined into one text with the end of each beside it: "ab", "" and "c" give "abc"
    // with ends 2, 2 and 3. Empty entries survive, and the list needs two buffers instead of one
    // per string.
    std::size_t size = 0;
    for (const std::string& entry : list)
        size += entry.size();
    texts_.reserve(size);
    ends_.reserve(list.size());
    for (const std::string& entry : list) {
        texts_ += entry;
        ends_.push_back(texts_.size());
    }
}

std::vector<std::string> TextList::entries() const
{
    std::vector<std::string> list;
    list.reserve(ends_.size());
    std::size_t start = 0;
    for (const std::size_t end : ends_) {
        list.emplace_back(texts_, start, end - start);
        start = end;
    }
    return list;
}

bool TextList::holds(const std::vector<std::string>& list) const noexcept
{
    // The counts must agree first, since the loop indexes ends_ by the position in `list`.
    if (list.size() != ends_.size())
        return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (std::string_view(texts_).substr(start, ends_[i] - start) != list[i])
            return false;
        start = ends_[i];
    }
    return true;
}

std::size_t TextList::bytes() const noexcept
{
    return heapOf(texts_) + bufferOf(ends_);
}

bool HistoryStep::changesTables() const noexcept
{
    return std::any_of(tables.begin(), tables.end(), [](const Table& t) { return t.changed(); });
}

bool HistoryStep::empty() const noexcept
{
    // The selection and the `stored` mark are left out: neither gives undo anything to bring back.
    return texts.empty() && numbers.empty() && !advantages && !changesTables();
}

std::size_t bytesOf(const HistoryStep& step) noexcept
{
    // Capacities are counted rather than sizes, because they are what the step really occupies.
    // Short texts are already covered by the buffer of their list.
    std::size_t bytes = sizeof(HistoryStep) + bufferOf(step.texts) + bufferOf(step.numbers);
    for (const auto& [index, text] : step.texts)
        bytes += heapOf(text);
    if (step.advantages)
        bytes += step.advantages->bytes();
    for (const HistoryStep::Table& table : step.tables) {
        bytes += bufferOf(table.cells) + heapOf(table.texts) + bufferOf(table.rows);
        for (const Grid::Row& row : table.rows)
            bytes += bytesOf(row);
    }
    return bytes;
}

SheetState captureState(const Sheet& sheet)
{
    SheetState state;
    // Reserving only saves regrowth; a longer field list would still be stored in full.
    state.texts.reserve(40);
    state.numbers.reserve(48);
    forEachValue(
        sheet, [&](const std::string& t) { state.texts.push_back(t); },
        [&](const IntField& f) {
            state.numbers.insert(state.numbers.end(), {f.value(), f.lower(), f.upper()});
        },
        [&](const auto& flag) { state.numbers.push_back(static_cast<int>(flag)); });
    state.advantages = TextList(sheet.advantages);
    state.advantageIndex = sheet.advantageIndex;
    const auto tables = tablesOf(sheet);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        // The rows are copied, as the state must keep its values while the sheet goes on changing.
        const auto rows = dataRows(*tables[t]);
        state.tables[t].assign(rows.begin(), rows.end());
    }
    state.revisions = revisionsOf(sheet);
    return state;
}

void restoreState(Sheet& sheet, const SheetState& state)
{
    restoreValues(sheet, state);
    const auto tables = tablesOf(sheet);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        Grid& table = *tables[t];
        // New rows, so that a longer table gives its memory back.
        Rows rows(table.rows().begin(), table.rows().begin() + table.firstDataRow());
        rows.insert(rows.end(), state.tables[t].begin(), state.tables[t].end());
        table.rows() = std::move(rows);
        table.setCurrent(table.currentCol(), table.currentRow());
    }
}

void SheetHistory::reset(const Sheet& sheet)
{
    // The old steps go first: they are differences against the copy about to be replaced and would
    // mean nothing against the new one.
    dropSteps();
    present_ = captureState(sheet);
    presentKnown_ = true;
    presentId_ = newId();
    // Equal ids mark the sheet as it stands now as the saved one.
    savedId_ = presentId_;
}

void SheetHistory::dropSteps() noexcept
{
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

void SheetHistory::forget() noexcept
{
    dropSteps();
    present_ = SheetState{};
    // Makes the next record take a fresh copy instead of comparing with the emptied one.
    presentKnown_ = false;
    savedId_ = 0;
    typed_ = nullptr;
}

void SheetHistory::trim() noexcept
{
    // Undo steps go first, oldest first, and redo steps only once no undo step is left. The front
    // of redo_ is the step furthest from the present, so the nearest redo survives longest.
    for (auto* steps : {&undo_, &redo_})
        while (bytes_ > kBytes && !steps->empty()) {
            bytes_ -= steps->front().bytes;
            steps->pop_front();
        }
}

void SheetHistory::record(const Sheet& sheet, const void* typed)
{
    if (!presentKnown_) {
        // The player was told when the steps went; until memory allows, there is no undo.
        try {
            present_ = captureState(sheet);
            // Set only after the copy succeeded. The change that led here becomes the new starting
            // point and cannot itself be undone.
            presentKnown_ = true;
            presentId_ = newId();
        } catch (const std::bad_alloc&) {
            present_ = SheetState{};
        }
        return;
    }
    try {
        recordStep(sheet, typed);
    } catch (const std::bad_alloc&) {
        // Dropping the history comes before the new exception, which gives memory back before the
        // message needs some.
        forget();
        throw OutOfMemory("keeping the step for undo: undo starts again from here");
    } catch (...) {
        forget();
        throw;
    }
}

void SheetHistory::recordStep(const Sheet& sheet, const void* typed)
{
    HistoryStep step = difference(sheet, present_);
    if (!step.empty()) {
        // From here on present_ equals the sheet and `step` holds what was there before.
        swapInto(present_, step);
        const bool singleValues = !step.advantages && !step.changesTables();
        // Typing in one field grows a single step while nothing else intervenes. It does not join
        // across the saved state, or undo would jump past that state and never land on it. A null
        // `typed` never joins.
        const bool typingOn = typed && typed == typed_ && singleValues && !undo_.empty() && redo_.empty() &&
                              presentId_ != savedId_;
        // A change of the printer choice alone keeps the id, so a sheet that counted as saved
        // still does.
        const std::uint64_t next = step.stored ? newId() : presentId_;
        if (typingOn) {
            HistoryStep& last = undo_.back();
            // The joined step keeps its own id, that of the state before the run began. Its size
            // has to be taken out of the total and counted anew, as the lists may have grown.
            join(last, step);
            bytes_ -= last.bytes;
            last.bytes = bytesOf(last);
            bytes_ += last.bytes;
        } else {
            // The id of the state this step leads back to; presentId_ therefore may not move on
            // until the step has been stored.
            step.id = presentId_;
            step.bytes = bytesOf(step);
            undo_.push_back(std::move(step));
            bytes_ += undo_.back().bytes;
            if (undo_.size() > kSteps) {
                bytes_ -= undo_.front().bytes;
                undo_.pop_front();
            }
            // Redo steps are differences from the state just left, so they cannot be applied after
            // a new change.
            for (const HistoryStep& undone : redo_)
                bytes_ -= undone.bytes;
            redo_.clear();
        }
        // A single step larger than the whole limit is dropped here too, and the change then
        // cannot be undone.
        trim();
        presentId_ = next;
        typed_ = typed;
    }
    // Rows written without a change of content: the present state stands for them as well.
    present_.revisions = revisionsOf(sheet);
    // The selection follows the sheet without a step, so a later undo compares and swaps from the
    // latest one.
    present_.advantageIndex = sheet.advantageIndex;
}

void SheetHistory::restorePresent(Sheet& sheet) const
{
    // The revisions in present_ stay as they were, so the next comparison goes through the
    // rewritten tables in full and finds them equal.
    if (presentKnown_)
        restoreState(sheet, present_);
}

bool SheetHistory::differsFromPresent(const Sheet& sheet) const
{
    // Without a known state the answer is yes. A different printer choice or selection alone does
    // not count.
    return !presentKnown_ || difference(sheet, present_).stored;
}

bool SheetHistory::undo(Sheet& sheet)
{
    return travel(sheet, undo_, redo_, "undoing");
}

bool SheetHistory::redo(Sheet& sheet)
{
    return travel(sheet, redo_, undo_, "redoing");
}

bool SheetHistory::travel(Sheet& sheet, std::deque<HistoryStep>& from, std::deque<HistoryStep>& to,
                          const char* doing)
{
    // Recording such a change also clears the redo steps, so a redo asked for right after it finds
    // nothing and returns false.
    record(sheet); // a change not yet recorded becomes a step of its own first
    // Ends the typing run: the next character in the same field starts a new step instead of
    // joining one from before the undo.
    typed_ = nullptr;
    if (from.empty())
        return false;
    try {
        travelStep(sheet, from, to);
    } catch (const std::bad_alloc&) {
        forget();
        throw OutOfMemory(std::string(doing) +
                          ": the sheet may hold part of the step, and undo starts again from here");
    } catch (...) {
        forget();
        throw;
    }
    return true;
}

void SheetHistory::travelStep(Sheet& sheet, std::deque<HistoryStep>& from, std::deque<HistoryStep>& to)
{
    HistoryStep step = std::move(from.back());
    from.pop_back();
    // Taken off before the swap, while `bytes` still matches what was added for this step.
    bytes_ -= step.bytes;
    swapInto(present_, step);
    // Undoing from state 5 to state 4 leaves the step carrying 5, so redo returns to id 5. Coming
    // back to the saved state thus brings back its id as well.
    std::swap(step.id, presentId_);
    // Single values are all rewritten, while only the tables this step changed are touched. Both
    // are read from present_, so the swap has to come first.
    restoreValues(sheet, present_);
    const auto tables = tablesOf(sheet);
    for (std::size_t t = 0; t < tables.size(); ++t)
        if (step.tables[t].changed())
            writeTable(*tables[t], present_.tables[t], step.tables[t]);
    // The written tables carry new revisions; the state now stands for them.
    present_.revisions = revisionsOf(sheet);
    // Measured again because the step now holds the other side's texts and rows, which may be
    // longer or shorter.
    step.bytes = bytesOf(step);
    to.push_back(std::move(step));
    bytes_ += to.back().bytes;
    trim();
}

} // namespace folio
