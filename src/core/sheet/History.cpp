#include "core/sheet/History.h"

#include "core/sheet/Sheet.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

namespace folio {

namespace {

// Every single value of the sheet, in the order of the sheet's field list: `text` sees the text
// fields, `number` the integer fields, `flag` the flags and choices.
template <class S, class Text, class Number, class Flag>
void forEachValue(S& s, Text&& text, Number&& number, Flag&& flag)
{
    Sheet::forEachField(s, [&](auto& field, const char*) {
        using Field = std::remove_cv_t<std::remove_reference_t<decltype(field)>>;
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
    return std::array{&s.weapons, &s.skills, &s.gear};
}

// The data rows of two tables are equal (the title rows are not compared).
bool sameData(const Grid& a, const Grid& b)
{
    const auto& ra = a.rows();
    const auto& rb = b.rows();
    const auto first = static_cast<std::ptrdiff_t>(a.firstDataRow());
    return a.colCount() == b.colCount() && ra.size() == rb.size() &&
           std::equal(ra.begin() + first, ra.end(), rb.begin() + first);
}

} // namespace

bool SheetState::sameContent(const SheetState& other) const
{
    return texts == other.texts && numbers == other.numbers && advantages == other.advantages &&
           tables == other.tables;
}

SheetState captureState(const Sheet& sheet, const SheetState* previous)
{
    SheetState state;
    state.texts.reserve(40);
    state.numbers.reserve(48);
    forEachValue(
        sheet, [&](const std::string& t) { state.texts.push_back(t); },
        [&](const IntField& f) {
            state.numbers.insert(state.numbers.end(), {f.value(), f.lower(), f.upper()});
        },
        [&](const auto& flag) { state.numbers.push_back(static_cast<int>(flag)); });
    state.advantages = sheet.advantages;
    state.advantageIndex = sheet.advantageIndex;
    const auto tables = tablesOf(sheet);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Grid& live = *tables[t];
        state.revisions[t] = live.revision();
        // A table whose revision is unchanged, or whose rows were written without a change, is
        // shared with the step before; only a changed table is copied.
        if (previous &&
            (previous->revisions[t] == state.revisions[t] || sameData(live, *previous->tables[t])))
            state.tables[t] = previous->tables[t];
        else
            state.tables[t] = std::make_shared<const Grid>(live);
    }
    return state;
}

void restoreState(Sheet& sheet, const SheetState& state)
{
    auto text = state.texts.begin();
    auto number = state.numbers.begin();
    forEachValue(
        sheet, [&](std::string& t) { t = *text++; },
        [&](IntField& f) {
            f.restore(number[0], number[1], number[2]);
            number += 3;
        },
        [&](auto& flag) { flag = static_cast<std::remove_reference_t<decltype(flag)>>(*number++); });
    sheet.advantages = state.advantages;
    sheet.advantageIndex =
        state.advantageIndex < static_cast<int>(sheet.advantages.size()) ? state.advantageIndex : -1;
    const auto tables = tablesOf(sheet);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        Grid& live = *tables[t];
        if (live.revision() == state.revisions[t])
            continue;
        Grid::Row titles = live.row(0);
        live = *state.tables[t];
        if (live.hasTitleRow())
            live.row(0) = std::move(titles);
    }
}

void SheetHistory::reset(const Sheet& sheet)
{
    undo_.clear();
    redo_.clear();
    present_ = captureState(sheet);
    present_.id = newId();
    savedId_ = present_.id;
}

void SheetHistory::record(const Sheet& sheet)
{
    SheetState next = captureState(sheet, &present_);
    if (next.sameContent(present_)) {
        // Rows written without a change of content: the present state stands for them.
        present_.revisions = next.revisions;
        present_.advantageIndex = next.advantageIndex;
        return;
    }
    next.id = newId();
    undo_.push_back(std::move(present_));
    if (undo_.size() > kSteps)
        undo_.pop_front();
    present_ = std::move(next);
    redo_.clear();
}

bool SheetHistory::differsFromPresent(const Sheet& sheet) const
{
    return !captureState(sheet, &present_).sameContent(present_);
}

void SheetHistory::step(Sheet& sheet, SheetState next)
{
    restoreState(sheet, next);
    present_ = std::move(next);
    // The restored tables carry new revisions; the state now stands for them.
    const auto tables = tablesOf(std::as_const(sheet));
    for (std::size_t t = 0; t < tables.size(); ++t)
        present_.revisions[t] = tables[t]->revision();
}

bool SheetHistory::undo(Sheet& sheet)
{
    return travel(sheet, undo_, redo_);
}

bool SheetHistory::redo(Sheet& sheet)
{
    return travel(sheet, redo_, undo_);
}

bool SheetHistory::travel(Sheet& sheet, std::deque<SheetState>& from, std::deque<SheetState>& to)
{
    record(sheet); // a change not yet recorded becomes a step of its own first
    if (from.empty())
        return false;
    SheetState next = std::move(from.back());
    from.pop_back();
    to.push_back(std::move(present_));
    step(sheet, std::move(next));
    return true;
}

} // namespace folio
