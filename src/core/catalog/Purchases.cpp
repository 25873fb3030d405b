#include "core/catalog/Purchases.h"

#include "core/base/Text.h"

#include <cstdint>
#include <string>

namespace folio {

namespace {

constexpr std::string_view kExtraEdge = "ExtraEdge";

void bookEvolutionPurchase(Sheet& sheet)
{
    sheet.setAdvancementUsed(
        toText(std::int64_t{toIntLenient(sheet.advancementUsed)} + kEvolutionPurchasePoints));
}

} // namespace

InfoText addAdvantage(Sheet& sheet, std::string_view name, std::string_view costText, bool awarded)
{
    if (name.empty())
        return std::nullopt;
    const bool evolution = sheet.mode == Mode::Evolution;
    if (evolution && toIntLenient(sheet.advancementLeft) < kEvolutionPurchasePoints && !awarded)
        return std::string(kAdvantageNeedsPoints);

    const bool charged = !(evolution && awarded);
    std::int64_t used = 0;
    if (charged) {
        const int cost = toIntStrict(costText);
        used = std::int64_t{cost} + toIntStrict(sheet.advantagePointsUsed);
    }

    Sheet::Batch batch(sheet);
    if (name == kExtraEdge)
        sheet.edge = toText(std::int64_t{toIntLenient(sheet.edge)} + 1);
    sheet.advantages.emplace_back(name);
    if (charged)
        sheet.advantagePointsUsed = toText(used);
    if (evolution && !awarded)
        bookEvolutionPurchase(sheet);
    sheet.changed();
    sheet.applyExceptionalAdvantages();
    return std::nullopt;
}

void addGear(Sheet& sheet, const Catalogs& catalogs, std::optional<std::string_view> selectedName,
             bool warningVisible)
{
    Sheet::Batch batch(sheet);
    if (!warningVisible && selectedName && !selectedName->empty()) {
        const int row = sheet.gear.find(1, *selectedName);
        if (row < 0)
            sheet.gear.append({"1", std::string(*selectedName)});
        else
            sheet.gear.setCell(0, row, toText(std::int64_t{toIntLenient(sheet.gear.cell(0, row), 1)} + 1));
        sheet.changed();
    }
    sheet.recalculateMoneyTotals(catalogs.gear, catalogs.weapons);
}

void addWeapon(Sheet& sheet, const Catalogs& catalogs, const Grid::Row& catalogRow, bool warningVisible)
{
    Sheet::Batch batch(sheet);
    if (!warningVisible) {
        sheet.weapons.append(catalogRow);
        sheet.changed();
    }
    sheet.recalculateMoneyTotals(catalogs.gear, catalogs.weapons);
}

InfoText learnSkill(Sheet& sheet, const NewSkill& skill)
{
    Sheet::Batch batch(sheet);
    InfoText info;
    const bool evolution = sheet.mode == Mode::Evolution;
    if (evolution && toIntLenient(sheet.advancementLeft) < kEvolutionPurchasePoints && !skill.awarded) {
        info = std::string(kSkillNeedsPoints);
    } else {
        const std::string level = toText(skill.level);
        sheet.skills.append({std::string(skill.name), level, std::string(skill.cost), std::string(),
                             std::string(skill.skillClass), std::string(skill.description),
                             evolution && skill.awarded ? level : std::string("0"), "0"});
        if (evolution && !skill.awarded)
            bookEvolutionPurchase(sheet);
        sheet.changed();
    }
    sheet.recalculateRollModifiers();
    sheet.recalculateTotals();
    return info;
}

InfoText saveSkillEdit(Sheet& sheet, int row, std::string_view skillName, int level,
                       std::string_view costText, int asp)
{
    Grid& skills = sheet.skills;
    if (row < skills.firstDataRow() || row >= skills.rowCount() || skillName.empty() ||
        skills.cell(0, row) != skillName) {
        return "The skill table has changed since \"" + std::string(skillName) +
               "\" was opened for editing: row " + toText(row) + " no longer holds it, so nothing was saved.";
    }
    Sheet::Batch batch(sheet);
    skills.setCell(1, row, toText(level));
    skills.setCell(2, row, std::string(costText));
    skills.setCell(7, row, toText(asp));
    sheet.changed();
    sheet.recalculateRollModifiers();
    sheet.recalculateTotals();
    return std::nullopt;
}

} // namespace folio
