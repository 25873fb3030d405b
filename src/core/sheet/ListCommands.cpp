#include "core/sheet/ListCommands.h"

#include "core/catalog/CatalogReader.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"

#include <cstdint>

namespace folio {

namespace {

constexpr std::string_view kExtraEdge = "ExtraEdge";

// The first catalog row whose name equals `name` ignoring letter case; -1 if none. An empty name
// is never found (an emptied catalog table holds rows without a name).
int catalogRow(const Grid& catalog, std::string_view name)
{
    return name.empty() ? -1 : catalog.find(0, name);
}

std::string noCostMessage(std::string_view name, CatalogKind kind, std::string_view outcome)
{
    return "No cost was found for \"" + std::string(name) + "\" in the catalog file \"" +
           catalogLayout(kind).fileName + "\". " + std::string(outcome);
}

LookupError notInCatalog(std::string_view name, CatalogKind kind)
{
    return LookupError("\"" + std::string(name) + "\" was not found in the catalog file \"" +
                       catalogLayout(kind).fileName + "\".");
}

} // namespace

// ---- Advantage list ----

InfoText removeAdvantage(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    InfoText info;
    const int index = sheet.advantageIndex;
    if (index >= 0 && static_cast<std::size_t>(index) < sheet.advantages.size()) {
        const std::string name = sheet.advantages[static_cast<std::size_t>(index)];
        const int row = catalogRow(sheet.catalogs.advantages, name);
        std::optional<std::int64_t> used;
        if (row >= 0) {
            const int cost = toIntStrict(sheet.catalogs.advantages.cell(2, row));
            used = std::int64_t{toIntStrict(sheet.advantagePointsUsed)} - cost;
        } else {
            info = noCostMessage(name, CatalogKind::Advantages,
                                 "It was removed; the advantage points used were left as they were.");
        }
        if (name == kExtraEdge)
            sheet.edge = toText(std::int64_t{toIntLenient(sheet.edge)} - 1);
        if (used)
            sheet.advantagePointsUsed = toText(*used);
        sheet.advantages.erase(sheet.advantages.begin() + index);
        sheet.advantageIndex = -1;
        sheet.changed();
    }
    sheet.SpecialtyCheck();
    sheet.Calctotals();
    return info;
}

void clearAdvantages(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    sheet.advantages.clear();
    sheet.advantageIndex = -1;
    sheet.advantagePointsUsed = "0";
    sheet.changed();
    sheet.SpecialtyCheck();
    sheet.Calctotals();
}

InfoText advantageInfo(Sheet& sheet, SortProgress* progress)
{
    Sheet::Batch batch(sheet);
    reloadCatalog(sheet.catalogs, CatalogKind::Advantages, progress);
    sheet.changed();
    const int index = sheet.advantageIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= sheet.advantages.size())
        return std::nullopt;
    const std::string& name = sheet.advantages[static_cast<std::size_t>(index)];
    const int row = catalogRow(sheet.catalogs.advantages, name);
    if (row < 0)
        throw notInCatalog(name, CatalogKind::Advantages);
    return sheet.catalogs.advantages.cell(1, row);
}

// ---- Gear table ----

InfoText removeGear(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    InfoText info;
    Grid& gear = sheet.gear;
    const int r = gear.currentRow();
    const std::string item = gear.cell(1, r);
    // A row without an item (the empty record of a character file loaded into a sheet that held
    // gear) has no price to look up and costs nothing; it goes like any other single piece. On an
    // empty table this deletes nothing.
    const int row = catalogRow(sheet.catalogs.gear, item);
    std::optional<std::int64_t> used;
    if (row >= 0) {
        const int price = toIntStrict(sheet.catalogs.gear.cell(1, row));
        used = std::int64_t{toIntStrict(sheet.gearMoney)} - price;
    } else if (!item.empty()) {
        info = noCostMessage(item, CatalogKind::Gear,
                             "One piece was removed; the money used on gear follows the catalog prices.");
    }
    if (used)
        sheet.gearMoney = toText(*used);
    const int qty = toIntLenient(gear.cell(0, r));
    if (qty <= 1)
        DeleteRow(gear, r);
    else
        gear.setCell(0, r, toText(std::int64_t{qty} - 1));
    sheet.changed();
    sheet.Calctotals();
    sheet.MoneyTotals();
    return info;
}

void clearGear(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    sheet.gear.clearData();
    sheet.gearMoney = "0";
    sheet.changed();
    sheet.MoneyTotals();
}

InfoText gearInfo(Sheet& sheet, SortProgress* progress)
{
    Sheet::Batch batch(sheet);
    reloadCatalog(sheet.catalogs, CatalogKind::Gear, progress);
    sheet.changed();
    const std::string& item = sheet.gear.cell(1, sheet.gear.currentRow());
    if (item.empty())
        return std::nullopt;
    const int row = catalogRow(sheet.catalogs.gear, item);
    if (row < 0)
        throw notInCatalog(item, CatalogKind::Gear);
    return sheet.catalogs.gear.cell(3, row);
}

// ---- Weapon table ----

void removeWeapon(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    const int r = sheet.weapons.currentRow();
    sheet.weaponMoney = toText(std::int64_t{toIntLenient(sheet.weaponMoney)} - toIntLenient(sheet.weapons.cell(8, r)));
    DeleteRow(sheet.weapons, r);
    sheet.changed();
    sheet.Calctotals();
    sheet.MoneyTotals();
}

std::string weaponInfo(const Sheet& sheet)
{
    return sheet.weapons.cell(9, sheet.weapons.currentRow());
}

void clearWeapons(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    sheet.weapons.clearData();
    sheet.changed();
    sheet.MoneyTotals();
}

void sortWeapons(Sheet& sheet, SortProgress* progress)
{
    Sheet::Batch batch(sheet);
    SortGrid(sheet.weapons, sheet.weapons.currentCol(), progress, 0);
    sheet.changed();
}

// ---- Skill table ----

void Deletepackage(Sheet& sheet, int row)
{
    Grid& skills = sheet.skills;
    if (row < skills.firstDataRow() || row >= skills.rowCount())
        return;
    DeleteRow(skills, row);
    while (row < skills.rowCount()) {
        const std::string& name = skills.cell(0, row);
        if (name.empty() || name.front() != '-')
            break;
        DeleteRow(skills, row);
    }
}

void deleteSkill(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    const int r = sheet.skills.currentRow();
    const std::string& name = sheet.skills.cell(0, r);
    if (!name.empty()) {
        if (name.front() == '+')
            Deletepackage(sheet, r);
        else if (name.front() != '-')
            DeleteRow(sheet.skills, r);
        sheet.changed();
    }
    sheet.CalcRollmodifiers();
    sheet.Calctotals();
}

void clearSkills(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    sheet.skills.clearData();
    sheet.skillPointsUsed = "0";
    sheet.changed();
    sheet.Calctotals();
}

std::string skillInfo(const Sheet& sheet)
{
    return sheet.skills.cell(5, sheet.skills.currentRow());
}

std::optional<SkillEditValues> editSkill(Sheet& sheet)
{
    sheet.Calctotals();
    const Grid& skills = sheet.skills;
    const int r = skills.currentRow();
    const std::string& name = skills.cell(0, r);
    if (name.empty() || name.front() == '+' || name.front() == ' ')
        return std::nullopt;
    SkillEditValues v;
    v.row = r;
    v.skill = name;
    v.skillClass = skills.cell(4, r);
    v.freeLevel = skills.cell(6, r);
    v.description = skills.cell(5, r);
    v.freeLevelValue = toIntLenient(v.freeLevel);
    v.level = toIntLenient(skills.cell(1, r));
    v.asp = toIntLenient(skills.cell(7, r));
    return v;
}

} // namespace folio
