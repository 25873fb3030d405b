/*
 * Turns a character sheet into a list of titled text tables, the single source that the text and
 * Markdown formats lay out. sheetSections takes its cells from the sheet's fields, from lists or,
 * through tableRows, from chosen grid columns, and passes each table to add, which drops blank
 * rows and puts every cell on one line. The sheet is only read, and the result holds its own
 * copies of the texts.
 */
#include "core/export/SheetSections.h"

#include "core/base/Text.h"
#include "core/sheet/Sheet.h"
#include "core/sheet/SheetTables.h"

#include <algorithm>
#include <cstdint>

namespace folio {

namespace {

// The value on one line: control characters become blanks.
std::string oneLine(std::string value)
{
    // The cast matters: where char is signed, Windows-1252 letters from 0x80 up are negative and
    // would all compare below 0x20, so an accented name would turn into blanks.
    for (char& c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return value;
}

bool isBlank(const std::string& cell)
{
    // An empty cell counts as blank too, since the search then finds nothing.
    return cell.find_first_not_of(' ') == std::string::npos;
}

// Adds a section; its cells are made one line each, and rows of blanks left out.
void add(std::vector<SheetSection>& sections, std::string title, std::vector<std::string> columns,
         const std::vector<std::vector<std::string>>& rows)
{
    // The section is added even when no row survives, so an empty table still shows its title and
    // header.
    SheetSection section{std::move(title), std::move(columns), {}};
    for (const std::vector<std::string>& row : rows) {
        if (std::all_of(row.begin(), row.end(), isBlank))
            continue;
        std::vector<std::string> cells;
        for (const std::string& cell : row)
            cells.push_back(oneLine(cell));
        section.rows.push_back(std::move(cells));
    }
    sections.push_back(std::move(section));
}

// The data rows of a sheet table, with the cells of `columns` in that order.
std::vector<std::vector<std::string>> tableRows(const Grid& table, std::initializer_list<int> columns)
{
    std::vector<std::vector<std::string>> rows;
    // Starts at the first data row, so the grid's own header never appears as a value; add
    // supplies the column titles instead.
    for (int r = table.firstDataRow(); r < table.rowCount(); ++r) {
        std::vector<std::string> cells;
        for (const int column : columns)
            cells.push_back(table.cell(column, r));
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace

// Each row must have exactly as many cells as its section has columns: TextExport reads a cell for
// every column without checking, and nothing here pads a short row. Adding a column means
// extending every row of that section.
std::vector<SheetSection> sheetSections(const Sheet& s)
{
    std::vector<SheetSection> sections;
    add(sections, "Character", {"Character", "Player"}, {{s.characterName, s.playerName}});

    add(sections,
        s.prioritySystem == PrioritySystem::Standard ? "Priorities (Standard)"
                                                     : "Priorities (10 Point System)",
        {"Priority", "Value", "Gives"},
        {{"Race", toText(s.racePriority.value()), s.race},
         {"Attributes", toText(s.attributePriority.value()), s.attributePool},
         {"Skills", toText(s.skillPriority.value()), s.skillPool},
         {"Advantages", toText(s.advantagePriority.value()), s.advantagePool},
         {"Ironstrider", toText(s.ironstriderPriority.value()), s.ironstriderClass},
         {"Points Used", s.pointsUsed, ""}});

    // As the printed sheet: the Build level with the race's Build modifier, every save of the
    // attribute alone.
    const auto save = [](const IntField& attribute) { return toText(12 - std::int64_t{attribute.value()}); };
    // A save is 12 minus the attribute, so Reflexes 5 gives 7. For Build, the Lvl cell and the
    // save therefore start from different numbers whenever the race modifies Build.
    add(sections, "Attributes", {"Attribute", "Code", "Lvl", "Save"},
        {{"Build", "BLD", toText(s.fullBuild()), save(s.build)},
         {"Reflexes", "REF", toText(s.reflexes.value()), save(s.reflexes)},
         {"Intuition", "ITN", toText(s.intuition.value()), save(s.intuition)},
         {"Learn", "LRN", toText(s.learn.value()), save(s.learn)},
         {"Charisma", "CHA", toText(s.charisma.value()), save(s.charisma)}});

    add(sections, "Characteristics", {"Characteristic", "Formula", "Value"},
        {{"Athletic", "18-BLD-REF", s.athletic},
         {"Physical", "18-REF-INT", s.physical},
         {"Mental", "18-ITN-LRN", s.mental},
         {"Social", "18-ITN-CHA", s.social}});

    add(sections, "Miscellaneous", {"Edge(s)"}, {{s.edge}});

    // Kept in 64 bits so that the multiplications below cannot overflow. A full Build of 5 gives
    // Head 10, Torso 30, Arm 15 and Leg 15.
    const std::int64_t build = s.fullBuild();
    add(sections, "Damage Thresholds", {"Head", "Torso", "Arm", "Leg"},
        {{toText(2 * build), toText(6 * build), toText(3 * build), toText(3 * build)}});
    // A race modifier may push Build below zero, and a count of boxes cannot be negative, so it
    // stops at 0. All five conditions share this count.
    const std::string boxes = toText(std::max<std::int64_t>(0, 2 * build));
    add(sections, "Condition Monitor", {"WF", "Condition", "Save", "Boxes"},
        {{"1.", "Good", "3+", boxes},
         {"2.", "Fair", "5+", boxes},
         {"3.", "Poor", "7+", boxes},
         {"4.", "Serious", "10+", boxes},
         {"5.", "Critical", "11+", boxes}});

    // One single-cell row per advantage; blank entries are dropped by add.
    std::vector<std::vector<std::string>> advantages;
    for (const std::string& advantage : s.advantages)
        advantages.push_back({advantage});
    add(sections, "Advantages", {"Advantage"}, advantages);

    add(sections, "Skills", {"Skill", "Level", "Cost", "Roll", "Class", "ASP"},
        tableRows(s.skills, {SkillColumn::Name, SkillColumn::Level, SkillColumn::Cost,
                             SkillColumn::RollModifier, SkillColumn::Class, SkillColumn::Asp}));

    add(sections, "Gear", {"Qty", "Item"}, tableRows(s.gear, {GearColumn::Quantity, GearColumn::Item}));

    add(sections, "Weapons", {"Weapon", "Skill", "Dmg", "Sht", "Med", "Lng", "Ammo", "Avail", "Cost"},
        tableRows(s.weapons, {WeaponColumn::Name, WeaponColumn::Skill, WeaponColumn::Damage,
                              WeaponColumn::ShortRange, WeaponColumn::MediumRange, WeaponColumn::LongRange,
                              WeaponColumn::Ammo, WeaponColumn::Availability, WeaponColumn::Cost}));
    // Descriptions may be long: they stand apart, so the weapon table keeps its shape.
    std::vector<std::vector<std::string>> descriptions;
    // Index 1 is the description, because tableRows keeps the order of the columns asked for. The
    // test is needed here since add would keep such a row for the weapon's name alone.
    for (const std::vector<std::string>& row :
         tableRows(s.weapons, {WeaponColumn::Name, WeaponColumn::Description}))
        if (!isBlank(row[1]))
            descriptions.push_back(row);
    if (!descriptions.empty())
        add(sections, "Weapon Descriptions", {"Weapon", "Description"}, descriptions);

    // Widening the first term makes both additions run in 64 bits, so large amounts cannot
    // overflow the sum.
    const std::int64_t worth =
        std::int64_t{toIntLenient(s.startingCash)} + toIntLenient(s.weaponMoney) + toIntLenient(s.gearMoney);
    add(sections, "Money", {"Starting Cash", "Used on Gear", "Used on Weapons", "Remaining", "Total Worth"},
        {{s.startingCash, s.gearMoney, s.weaponMoney, s.cashRemaining, toText(worth)}});

    std::vector<std::vector<std::string>> points = {
        {"Advantage Points", s.advantagePointsTotal, s.advantagePointsUsed, s.advantagePointsRemaining},
        {"Skill Points", s.skillPointsTotal, s.skillPointsUsed, s.skillPointsRemaining}};
    // In creation mode the table ends after the two rows above; the third is appended so that
    // their order stays the same in both modes.
    if (s.mode == Mode::Evolution)
        points.push_back(
            {"Advancement Points", toText(s.advancementTotal.value()), s.advancementUsed, s.advancementLeft});
    add(sections, "Points", {"Points", "Total", "Used", "Remaining"}, points);
    return sections;
}

} // namespace folio
