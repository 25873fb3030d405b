/*
 * Each command reads its numbers from the sheet's texts, prices the raise by the level being
 * reached, and either returns a message or writes the raise and its payment inside one
 * Sheet::Batch. The skill commands share currentSkillRow to find the row, raiseLevel to write it
 * and refresh what depends on it, and spend to book advancement points. The price is tested before
 * the level, Edge or attribute is written, so a refusal leaves these as they were. Editing the
 * skill points by hand takes two calls: editAsp takes a snapshot of the row, and saveAsp writes
 * only while the table still matches it.
 */
#include "core/sheet/Evolution.h"

#include "core/base/Text.h"
#include "core/sheet/SheetTables.h"

#include <algorithm>
#include <cstdint>

namespace folio {

namespace {

constexpr std::string_view kExtraEdge = "ExtraEdge";

std::int64_t lenient(const std::string& text)
{
    // Carried in 64 bits, so that adding 1 and multiplying by a cost factor cannot overflow even
    // from 2147483647.
    return toIntLenient(text);
}

// The cost of raising to `next` at `factor` per level: never below 0.
std::int64_t cost(std::int64_t factor, std::int64_t next)
{
    // Level 4 raised to 5 at factor 2 costs 10; Level -3 raised to -2 gives -4, which becomes 0.
    return std::max<std::int64_t>(0, factor * next);
}

std::int64_t pointsLeft(const Sheet& sheet)
{
    return lenient(sheet.advancementLeft);
}

// Books `points` more advancement points as used; the points left follow.
void spend(Sheet& sheet, std::int64_t used, std::int64_t points)
{
    // The caller reads `used` before it raises anything, and the sum is written as the new total:
    // 12 used and 5 more points store 17.
    sheet.setAdvancementUsed(toText(used + points));
}

// The current row of the skill table when it holds a skill; -1 otherwise.
int currentSkillRow(const Sheet& sheet)
{
    const Grid& skills = sheet.skills;
    const int row = skills.currentRow();
    // The range is tested before the cell is read, so a current row on the headings or past the
    // end never reaches the name lookup.
    if (row < skills.firstDataRow() || row >= skills.rowCount() ||
        skills.cell(SkillColumn::Name, row).empty())
        return -1;
    return row;
}

// Writes the raised Level (and the ASP left, when given) into `row`, then keeps the Mod Roll
// column and the totals right.
void raiseLevel(Sheet& sheet, int row, std::int64_t level, std::optional<std::int64_t> asp)
{
    // The cells come first because the roll modifiers are worked out from the Level the table then
    // holds. Without an `asp` value the ASP cell is left alone.
    sheet.skills.setCell(SkillColumn::Level, row, toText(level));
    if (asp)
        sheet.skills.setCell(SkillColumn::Asp, row, toText(*asp));
    sheet.changed();
    sheet.recalculateRollModifiers();
    sheet.recalculateTotals();
}

} // namespace

InfoText skillAndAdvancementPoints(Sheet& sheet)
{
    const int row = currentSkillRow(sheet);
    if (row < 0)
        return std::nullopt;
    const std::int64_t next = lenient(sheet.skills.cell(SkillColumn::Level, row)) + 1;
    const std::int64_t asp = lenient(sheet.skills.cell(SkillColumn::Asp, row));
    const std::int64_t points = cost(1, next);
    // Advancement points are tested first, so a player short of both hears only about them.
    // Raising Level 3 needs 4 points and 10 ASP; a row with 14 ASP keeps 4.
    if (pointsLeft(sheet) < points)
        return "You require " + toText(points) + " Advancement point(s) to upgrade";
    if (asp < kFlatSkillPoints)
        return std::string("You require 10 acrued skill points in this skill to upgrade");

    Sheet::Batch batch(sheet);
    const std::int64_t used = lenient(sheet.advancementUsed);
    raiseLevel(sheet, row, next, asp - kFlatSkillPoints);
    spend(sheet, used, points);
    return std::nullopt;
}

InfoText onlySkillPoints(Sheet& sheet)
{
    const int row = currentSkillRow(sheet);
    if (row < 0)
        return std::nullopt;
    const std::int64_t next = lenient(sheet.skills.cell(SkillColumn::Level, row)) + 1;
    const std::int64_t asp = lenient(sheet.skills.cell(SkillColumn::Asp, row));
    // Raising Level 2 to 3 costs 30 ASP, so a row with 34 keeps 4.
    const std::int64_t skillPoints = cost(10, next);
    if (asp < skillPoints)
        return "You need " + toText(skillPoints) + " points in this skill to upgrade";

    Sheet::Batch batch(sheet);
    raiseLevel(sheet, row, next, asp - skillPoints);
    return std::nullopt;
}

InfoText onlyAdvancementPoints(Sheet& sheet)
{
    const int row = currentSkillRow(sheet);
    if (row < 0)
        return std::nullopt;
    const std::int64_t next = lenient(sheet.skills.cell(SkillColumn::Level, row)) + 1;
    // Twice the price of the combined upgrade: Level 2 to 3 costs 6 points, and no ASP is asked
    // for or taken.
    const std::int64_t points = cost(2, next);
    if (pointsLeft(sheet) < points)
        return "You need " + toText(points) + " advancement points for this upgrade";

    Sheet::Batch batch(sheet);
    const std::int64_t used = lenient(sheet.advancementUsed);
    raiseLevel(sheet, row, next, std::nullopt);
    spend(sheet, used, points);
    return std::nullopt;
}

InfoText moreEdge(Sheet& sheet)
{
    // Opened before the check, unlike in the skill commands, because the recomputing of the points
    // left belongs to the same batch. That must run before pointsLeft is read, or the test would
    // use an older figure.
    Sheet::Batch batch(sheet);
    sheet.advancementPointsChanged();
    const std::int64_t next = lenient(sheet.edge) + 1;
    const std::int64_t points = cost(10, next);
    if (pointsLeft(sheet) < points)
        return "You need " + toText(points) + " advancement points for another Edge";

    const std::int64_t used = lenient(sheet.advancementUsed);
    // One entry is appended per raise, so repeated raises leave repeated entries in the list.
    sheet.advantages.emplace_back(kExtraEdge);
    sheet.edge = toText(next);
    sheet.changed();
    spend(sheet, used, points);
    return std::nullopt;
}

InfoText increaseAttribute(Sheet& sheet, IntField& attribute, int factor)
{
    const std::int64_t value = attribute.value();
    // The bound is tested before the price, so an attribute at its limit is refused however many
    // points are left. Below it, Intuition 3 raised to 4 at factor 20 costs 80.
    if (value >= attribute.upper())
        return "You cannot have a value higher than " + toText(attribute.upper()) + " in this catagory";
    const std::int64_t points = cost(factor, value + 1);
    if (pointsLeft(sheet) < points)
        return "You need " + toText(points) + " advancement points";
    // Read before the raise, so a failing reading leaves the attribute as it was.
    const std::int64_t used = toIntStrict(sheet.advancementUsed);

    Sheet::Batch batch(sheet);
    attribute.set(value + 1);
    spend(sheet, used, points);
    return std::nullopt;
}

InfoText increaseBuild(Sheet& sheet)
{
    return increaseAttribute(sheet, sheet.build, kAttributeCostFactor);
}
InfoText increaseReflexes(Sheet& sheet)
{
    return increaseAttribute(sheet, sheet.reflexes, kAttributeCostFactor);
}
InfoText increaseIntuition(Sheet& sheet)
{
    return increaseAttribute(sheet, sheet.intuition, kIntuitionCostFactor);
}
InfoText increaseLearn(Sheet& sheet)
{
    return increaseAttribute(sheet, sheet.learn, kAttributeCostFactor);
}
InfoText increaseCharisma(Sheet& sheet)
{
    return increaseAttribute(sheet, sheet.charisma, kAttributeCostFactor);
}

AspEdit editAsp(const Sheet& sheet)
{
    const Grid& skills = sheet.skills;
    const int row = skills.currentRow();
    AspEdit values;
    // Row and name are kept together because a row number alone would not show that the table was
    // sorted or shortened in the meantime.
    values.asp = toIntStrict(skills.cell(SkillColumn::Asp, row));
    values.skill = skills.cell(SkillColumn::Name, row);
    values.row = row;
    return values;
}

InfoText saveAsp(Sheet& sheet, const AspEdit& opened, int asp)
{
    Grid& skills = sheet.skills;
    const int row = opened.row;
    const bool inTable = row >= skills.firstDataRow() && row < skills.rowCount();
    // An empty name has to be refused on its own: it would compare equal to any row with an empty
    // Skill cell and pass the next test.
    if (opened.skill.empty())
        return "Row " + toText(row) + " of the skill table holds no skill, so nothing was saved.";
    // The range test stands first, since the remembered row may lie past the end of a table that
    // has shrunk.
    if (!inTable || skills.cell(SkillColumn::Name, row) != opened.skill) {
        return "The skill table has changed since the acquired skill points of \"" + opened.skill +
               "\" were opened: row " + toText(row) + " no longer holds it, so nothing was saved.";
    }
    // The window shows the points as they were when it opened. A level-up may have spent them
    // since; writing the old number back would give the spent points back.
    const std::string& now = skills.cell(SkillColumn::Asp, row);
    // Opened at 14, with a level-up taking 10 since, the cell reads 4 and the save is refused. A
    // cell that yields no number counts as changed too.
    if (parseInt(now) != std::optional<int>(opened.asp)) {
        return "The acquired skill points of \"" + opened.skill + "\" have changed from " +
               toText(opened.asp) + " to " + now + " since they were opened, so nothing was saved.";
    }
    Sheet::Batch batch(sheet);
    skills.setCell(SkillColumn::Asp, row, toText(asp));
    sheet.changed();
    return std::nullopt;
}

} // namespace folio
