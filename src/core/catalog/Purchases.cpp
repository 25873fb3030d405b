/*
 * Applies purchases and skill edits to the sheet. Gear and weapon purchases recompute the money
 * from the sheet's whole tables at catalog prices instead of adding to a running sum, and do so
 * even when nothing was bought. In evolution mode, an advantage or skill that was not awarded
 * needs kEvolutionPurchasePoints left and books them as used; a shortage comes back as a message.
 * The purchase and edit functions open a Sheet::Batch around their changes and recalculate
 * dependent values before it closes.
 */
#include "core/catalog/Purchases.h"

#include "core/base/Text.h"
#include "core/catalog/CatalogKinds.h"
#include "core/sheet/SheetTables.h"

#include <cstdint>
#include <string>

namespace folio {

namespace {

constexpr std::string_view kExtraEdge = "ExtraEdge";

void bookEvolutionPurchase(Sheet& sheet)
{
    // The sum is formed in 64 bits so that it cannot overflow an int. Only the used points are
    // written here, not the points left.
    sheet.setAdvancementUsed(
        toText(std::int64_t{toIntLenient(sheet.advancementUsed)} + kEvolutionPurchasePoints));
}

// Returning 64 bits matters for the products in moneyTotals: a price of 50,000 times a quantity of
// 50,000 would overflow a 32-bit int.
std::int64_t lenient(const std::string& text)
{
    return toIntLenient(text);
}

// The money totals with the catalog rows of a name (the first, -1 if none) found by `gearRow` in
// the gear catalog and by `weaponRow` in the weapon catalog.
template <class GearRow, class WeaponRow>
void moneyTotals(Sheet& sheet, const Grid& gearCatalog, GearRow gearRow, const Grid& weaponCatalog,
                 WeaponRow weaponRow)
{
    const Grid& gear = sheet.gear;
    std::int64_t gearSum = 0;
    if (!gear.isEmpty() || gear.rowCount() > 2) {
        for (int r = gear.firstDataRow(); r < gear.rowCount(); ++r) {
            // The price is looked up by name in the catalog at each recalculation, so a changed
            // catalog also changes the worth of gear already owned. Three pieces at 10 add 30; an
            // item the catalog does not list adds nothing.
            const int row = gearRow(gear.cell(GearColumn::Item, r));
            if (row >= 0)
                gearSum = cappedAdd(gearSum, lenient(gearCatalog.cell(GearCatalogColumn::Cost, row)) *
                                                 lenient(gear.cell(GearColumn::Quantity, r)));
        }
    }
    const Grid& weapons = sheet.weapons;
    std::int64_t weaponSum = 0;
    if (!weapons.isEmpty() || weapons.rowCount() > 2) {
        for (int r = weapons.firstDataRow(); r < weapons.rowCount(); ++r) {
            // Weapons carry no quantity here: each row counts once, so two rows of a weapon priced
            // 200 add 400.
            const int row = weaponRow(weapons.cell(WeaponColumn::Name, r));
            if (row >= 0)
                weaponSum = cappedAdd(weaponSum, lenient(weaponCatalog.cell(WeaponColumn::Cost, row)));
        }
    }
    sheet.gearMoney = toText(gearSum);
    sheet.weaponMoney = toText(weaponSum);
    // Starting cash of 1000 with 30 spent on gear and 400 on weapons leaves 570.
    sheet.cashRemaining = toText(cappedSubtract(lenient(sheet.startingCash), cappedAdd(gearSum, weaponSum)));
    sheet.changed();
}

} // namespace

void recalculateMoneyTotals(Sheet& sheet, const Grid& gearCatalog, const Grid& weaponCatalog)
{
    // These indexes live for this call only, which lets it work on any two tables. The overload
    // taking Catalogs uses the indexes kept there, which last from one call to the next.
    CatalogNameIndex gearNames, weaponNames;
    moneyTotals(
        sheet, gearCatalog, [&](std::string_view name) { return gearNames.firstRow(gearCatalog, name); },
        weaponCatalog, [&](std::string_view name) { return weaponNames.firstRow(weaponCatalog, name); });
}

void recalculateMoneyTotals(Sheet& sheet, const Catalogs& catalogs)
{
    moneyTotals(
        sheet, catalogs.gear,
        [&](std::string_view name) { return catalogs.firstRow(CatalogKind::Gear, name); }, catalogs.weapons,
        [&](std::string_view name) { return catalogs.firstRow(CatalogKind::Weapons, name); });
}

InfoText addAdvantage(Sheet& sheet, std::string_view name, std::string_view costText, bool awarded)
{
    if (name.empty())
        return std::nullopt;
    const bool evolution = sheet.mode == Mode::Evolution;
    if (evolution && toIntLenient(sheet.advancementLeft) < kEvolutionPurchasePoints && !awarded)
        return std::string(kAdvantageNeedsPoints);

    // False only for an awarded advantage in evolution mode. In creation mode the awarded flag has
    // no effect and the cost is charged.
    const bool charged = !(evolution && awarded);
    std::int64_t used = 0;
    if (charged) {
        // Both texts are parsed before the sheet is touched, so a conversion error leaves it
        // unchanged. A cost of 5 with 12 points used gives 17.
        const int cost = toIntStrict(costText);
        used = std::int64_t{cost} + toIntStrict(sheet.advantagePointsUsed);
    }

    Sheet::Batch batch(sheet);
    // This one advantage also raises the edge by 1, besides being listed like the others.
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
        Grid& gear = sheet.gear;
        // An item already owned gets a higher quantity and no second row: a quantity of 3 becomes
        // 4.
        const int row = gear.find(GearColumn::Item, *selectedName);
        if (row < 0)
            gear.append({"1", std::string(*selectedName)});
        else
            gear.setCell(GearColumn::Quantity, row,
                         toText(std::int64_t{toIntLenient(gear.cell(GearColumn::Quantity, row), 1)} + 1));
        sheet.changed();
    }
    recalculateMoneyTotals(sheet, catalogs);
}

void addWeapon(Sheet& sheet, const Catalogs& catalogs, const Grid::Row& catalogRow, bool warningVisible)
{
    Sheet::Batch batch(sheet);
    if (!warningVisible) {
        // The catalog row is copied cell for cell, so both tables must keep the same column order;
        // WeaponColumn indexes both.
        sheet.weapons.append(catalogRow);
        sheet.changed();
    }
    recalculateMoneyTotals(sheet, catalogs);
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
        // The cells must follow the column order of the skill table. The one before the last holds
        // the skill's own level if it was awarded in evolution mode, so "4" for an award at level
        // 4, and "0" otherwise.
        sheet.skills.append({std::string(skill.name), level, std::string(skill.cost), std::string(),
                             std::string(skill.skillClass), std::string(skill.description),
                             evolution && skill.awarded ? level : std::string("0"), "0"});
        if (evolution && !skill.awarded)
            bookEvolutionPurchase(sheet);
        sheet.changed();
    }
    // Both recalculations also run after a refusal, since that branch does not return early.
    sheet.recalculateRollModifiers();
    sheet.recalculateTotals();
    return info;
}

InfoText saveSkillEdit(Sheet& sheet, int row, std::string_view skillName, int level,
                       std::string_view costText, int asp)
{
    Grid& skills = sheet.skills;
    // The table may have been rearranged or shortened while the dialog was open. The bounds are
    // tested before the cell is read, and the name must match exactly, letter case included.
    if (row < skills.firstDataRow() || row >= skills.rowCount() || skillName.empty() ||
        skills.cell(SkillColumn::Name, row) != skillName) {
        return "The skill table has changed since \"" + std::string(skillName) +
               "\" was opened for editing: row " + toText(row) + " no longer holds it, so nothing was saved.";
    }
    Sheet::Batch batch(sheet);
    // Level, cost and asp are the cells written; the rest of the row stays as it was.
    skills.setCell(SkillColumn::Level, row, toText(level));
    skills.setCell(SkillColumn::Cost, row, std::string(costText));
    skills.setCell(SkillColumn::Asp, row, toText(asp));
    sheet.changed();
    sheet.recalculateRollModifiers();
    sheet.recalculateTotals();
    return std::nullopt;
}

} // namespace folio
