/*
 * Carries out the list commands that need catalog data: removing or clearing entries on the sheet,
 * and fetching descriptions. The removals look the entry up by name in a catalog table already in
 * memory, take its cost off a total, drop the entry and then recompute; a weapon's cost comes from
 * its own row instead. The info commands leave the sheet alone but read the catalog file again
 * before the lookup. A name that the catalog lacks does not stop a removal, which returns a
 * message, whereas an info command throws.
 */
#include "core/catalog/CatalogListCommands.h"

#include "core/sheet/ListCommands.h"

#include "core/base/Errors.h"
#include "core/base/TableRoutines.h"
#include "core/base/Text.h"
#include "core/catalog/CatalogKinds.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/sheet/ListCommands.h"
#include "core/sheet/SheetTables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folio {

namespace {

constexpr std::string_view kExtraEdge = "ExtraEdge";

std::string noCostMessage(std::string_view name, CatalogKind kind, std::string_view outcome)
{
    return "No cost was found for \"" + std::string(name) + "\" in the catalog file \"" +
           catalogDescriptor(kind).fileName + "\". " + std::string(outcome);
}

// Builds the error without throwing it, so that the throw stands visibly in the calling command.
LookupError notInCatalog(std::string_view name, CatalogKind kind)
{
    return LookupError("\"" + std::string(name) + "\" was not found in the catalog file \"" +
                       catalogDescriptor(kind).fileName + "\".");
}

void moneyTotals(Sheet& sheet, const Catalogs& catalogs)
{
    recalculateMoneyTotals(sheet, catalogs);
}

} // namespace

// ---- Advantage list ----

InfoText removeAdvantage(Sheet& sheet, const Catalogs& catalogs)
{
    // Declared before the other locals, so the batch stays open through the recomputations and
    // also ends when a conversion throws.
    Sheet::Batch batch(sheet);
    InfoText info;
    const int index = sheet.advantageIndex;
    if (index >= 0 && static_cast<std::size_t>(index) < sheet.advantages.size()) {
        const std::string name = sheet.advantages[static_cast<std::size_t>(index)];
        const int row = catalogs.firstRow(CatalogKind::Advantages, name);
        // Stays empty when the catalog has no such name, which later tells the code to leave the
        // points alone. Both numbers are converted before the first write to the sheet: with 12
        // points used and a cost of 5, 7 is held here until then.
        std::optional<std::int64_t> used;
        if (row >= 0) {
            const int cost = toIntStrict(catalogs.advantages.cell(AdvantageCatalogColumn::Cost, row));
            used = std::int64_t{toIntStrict(sheet.advantagePointsUsed)} - cost;
        } else {
            info = noCostMessage(name, CatalogKind::Advantages,
                                 "It was removed; the advantage points used were left as they were.");
        }
        // Independent of the catalog lookup: Edge 4 becomes 3 even when no cost was found.
        if (name == kExtraEdge)
            sheet.edge = toText(std::int64_t{toIntLenient(sheet.edge)} - 1);
        if (used)
            sheet.advantagePointsUsed = toText(*used);
        sheet.advantages.erase(sheet.advantages.begin() + index);
        // After the erase the old index would point at the following entry, or past the end.
        sheet.advantageIndex = -1;
        sheet.changed();
    }
    sheet.applyExceptionalAdvantages();
    sheet.recalculateTotals();
    return info;
}

InfoText advantageInfo(const Sheet& sheet, Catalogs& catalogs)
{
    // Comes before the checks on the list, so an unreadable file is reported even when nothing is
    // chosen. The row must be looked up afterwards, because the reload replaces the table's
    // records.
    reloadCatalog(catalogs, CatalogKind::Advantages);
    const int index = sheet.advantageIndex;
    if (sheet.advantages.empty())
        return "The advantage list is empty.";
    // Covers the -1 that a removal leaves behind as well as an index beyond the list.
    if (index < 0 || static_cast<std::size_t>(index) >= sheet.advantages.size())
        return "No advantage is chosen in the advantage list.";
    const std::string& name = sheet.advantages[static_cast<std::size_t>(index)];
    const int row = catalogs.firstRow(CatalogKind::Advantages, name);
    if (row < 0)
        throw notInCatalog(name, CatalogKind::Advantages);
    return catalogs.advantages.cell(AdvantageCatalogColumn::Description, row);
}

// ---- Gear table ----

InfoText removeGear(Sheet& sheet, const Catalogs& catalogs)
{
    Sheet::Batch batch(sheet);
    InfoText info;
    Grid& gear = sheet.gear;
    const int r = gear.currentRow();
    const std::string item = gear.cell(GearColumn::Item, r);
    // A row without an item (the empty record of a character file loaded into a sheet that held
    // gear) has no price to look up and costs nothing; it goes like any other single piece. On an
    // empty table this deletes nothing.
    const int row = catalogs.firstRow(CatalogKind::Gear, item);
    std::optional<std::int64_t> used;
    if (row >= 0) {
        const int price = toIntStrict(catalogs.gear.cell(GearCatalogColumn::Cost, row));
        // Widened to 64 bits before subtracting, so the difference of two int values cannot
        // overflow.
        used = std::int64_t{toIntStrict(sheet.gearMoney)} - price;
    } else if (!item.empty()) {
        info = noCostMessage(item, CatalogKind::Gear,
                             "One piece was removed; the money used on gear follows the catalog prices.");
    }
    if (used)
        sheet.gearMoney = toText(*used);
    // Quantity 3 becomes 2, while 1, 0 or a negative number deletes the row.
    const int qty = toIntLenient(gear.cell(GearColumn::Quantity, r));
    if (qty <= 1)
        deleteRow(gear, r);
    else
        gear.setCell(GearColumn::Quantity, r, toText(std::int64_t{qty} - 1));
    sheet.changed();
    sheet.recalculateTotals();
    moneyTotals(sheet, catalogs);
    return info;
}

void clearGear(Sheet& sheet, const Catalogs& catalogs)
{
    Sheet::Batch batch(sheet);
    sheet.gear.clearData();
    sheet.gearMoney = "0";
    sheet.changed();
    moneyTotals(sheet, catalogs);
}

InfoText gearInfo(const Sheet& sheet, Catalogs& catalogs)
{
    reloadCatalog(catalogs, CatalogKind::Gear);
    const std::string& item = sheet.gear.cell(GearColumn::Item, sheet.gear.currentRow());
    // Answered before the lookup, so a row without an item does not end in a LookupError.
    if (item.empty())
        return nothingToDescribe(sheet.gear, GearColumn::Item, "gear table", "item");
    const int row = catalogs.firstRow(CatalogKind::Gear, item);
    if (row < 0)
        throw notInCatalog(item, CatalogKind::Gear);
    return catalogs.gear.cell(GearCatalogColumn::Description, row);
}

// ---- Weapon table ----

void removeWeapon(Sheet& sheet, const Catalogs& catalogs)
{
    Sheet::Batch batch(sheet);
    const int r = sheet.weapons.currentRow();
    // The cost has to be read before deleteRow takes the row away. Money of 500 and a cost of 120
    // leave 380.
    sheet.weaponMoney = toText(std::int64_t{toIntLenient(sheet.weaponMoney)} -
                               toIntLenient(sheet.weapons.cell(WeaponColumn::Cost, r)));
    deleteRow(sheet.weapons, r);
    sheet.changed();
    sheet.recalculateTotals();
    moneyTotals(sheet, catalogs);
}

void clearWeapons(Sheet& sheet, const Catalogs& catalogs)
{
    Sheet::Batch batch(sheet);
    sheet.weapons.clearData();
    sheet.changed();
    // Runs last, once the table is already empty.
    moneyTotals(sheet, catalogs);
}

} // namespace folio
