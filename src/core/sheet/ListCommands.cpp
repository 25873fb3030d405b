/*
 * Edits the sheet's advantage list, weapon table and skill table, and reads the current row out
 * for display. Clearing, sorting and deleting open a Sheet::Batch first, so the edits and the
 * recomputations after them end as one command. Rows of the skill table are told apart by the
 * first character of their name. deletePackage opens no batch and does not call changed(), so its
 * caller does both.
 */
#include "core/sheet/ListCommands.h"

#include "core/base/Text.h"
#include "core/sheet/SheetTables.h"

#include <cstdint>

namespace folio {

// ---- Advantage list ----

void clearAdvantages(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    sheet.advantages.clear();
    sheet.advantageIndex = -1;
    sheet.advantagePointsUsed = "0";
    sheet.changed();
    // Needs the list already emptied: with no entry left, each attribute's upper bound goes to 6
    // and a value of 7 comes down to 6.
    sheet.applyExceptionalAdvantages();
    sheet.recalculateTotals();
}

// ---- Weapon table ----

std::string nothingToDescribe(const Grid& grid, int nameColumn, std::string_view table,
                              std::string_view entry)
{
    // A single name anywhere is enough to call the table filled.
    for (int r = grid.firstDataRow(); r < grid.rowCount(); ++r)
        if (!grid.cell(nameColumn, r).empty())
            return "The chosen row of the " + std::string(table) + " holds no " + std::string(entry) + ".";
    return "The " + std::string(table) + " is empty.";
}

std::string weaponInfo(const Sheet& sheet)
{
    const Grid& weapons = sheet.weapons;
    if (weapons.cell(WeaponColumn::Name, weapons.currentRow()).empty())
        return nothingToDescribe(weapons, WeaponColumn::Name, "weapon table", "weapon");
    return weapons.cell(WeaponColumn::Description, weapons.currentRow());
}

void sortWeapons(Sheet& sheet, SortProgress* progress)
{
    Sheet::Batch batch(sheet);
    sortGrid(sheet.weapons, sheet.weapons.currentCol(), progress, 0);
    sheet.changed();
}

// ---- Skill table ----

void deletePackage(Sheet& sheet, int row)
{
    Grid& skills = sheet.skills;
    if (row < skills.firstDataRow() || row >= skills.rowCount())
        return;
    deleteRow(skills, row);
    // The index stays put, as each deletion brings the next row to it. With "+A", "-b", "-c", "D"
    // from row 3 on, three deletions leave "D" in row 3.
    while (row < skills.rowCount()) {
        const std::string& name = skills.cell(SkillColumn::Name, row);
        if (name.empty() || name.front() != '-')
            break;
        deleteRow(skills, row);
    }
}

void deleteSkill(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    const int r = sheet.skills.currentRow();
    // May refer to the cell itself, so it is not read again once a row is gone.
    const std::string& name = sheet.skills.cell(SkillColumn::Name, r);
    if (!name.empty()) {
        if (name.front() == '+')
            deletePackage(sheet, r);
        else if (name.front() != '-')
            deleteRow(sheet.skills, r);
        sheet.changed();
    }
    // Sums the costs of the rows left into skillPointsUsed, which recalculateTotals then
    // subtracts; the order matters.
    sheet.recalculateRollModifiers();
    sheet.recalculateTotals();
}

void clearSkills(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    sheet.skills.clearData();
    sheet.skillPointsUsed = "0";
    sheet.changed();
    sheet.recalculateTotals();
}

std::string skillInfo(const Sheet& sheet)
{
    const Grid& skills = sheet.skills;
    if (skills.cell(SkillColumn::Name, skills.currentRow()).empty())
        return nothingToDescribe(skills, SkillColumn::Name, "skill table", "skill");
    return skills.cell(SkillColumn::Description, skills.currentRow());
}

std::optional<SkillEditValues> editSkill(Sheet& sheet)
{
    // Runs before any cell is read. No batch is opened here, so outside one this ends a command by
    // itself.
    sheet.recalculateTotals();
    const Grid& skills = sheet.skills;
    const int r = skills.currentRow();
    const std::string& name = skills.cell(SkillColumn::Name, r);
    if (name.empty() || name.front() == '+' || name.front() == ' ')
        return std::nullopt;
    SkillEditValues v;
    v.row = r;
    v.skill = name;
    v.skillClass = skills.cell(SkillColumn::Class, r);
    v.freeLevel = skills.cell(SkillColumn::FreeLevel, r);
    v.description = skills.cell(SkillColumn::Description, r);
    v.freeLevelValue = toIntLenient(v.freeLevel);
    v.level = toIntLenient(skills.cell(SkillColumn::Level, r));
    v.asp = toIntLenient(skills.cell(SkillColumn::Asp, r));
    return v;
}

} // namespace folio
