#pragma once
// The commands of the main window's right-click menus that need the catalogs: a catalog cost or
// price comes off a total, the money totals follow the catalog prices, or the Info text is read
// from the catalog file again. As the other list commands (sheet/ListCommands.h), each runs as
// one Sheet::Batch and ends with the recomputations the sheet needs, and a number it reads is
// checked strictly before anything changes: ConversionError then leaves the sheet as it was.
#include "core/base/InfoText.h"
#include "core/catalog/Catalogs.h"
#include "core/sheet/Sheet.h"

namespace folio {

// ---- Advantage list, creation-mode menu PopupMenu1 ----

// "Remove" (Remove1Click), on the selected entry (Sheet::advantageIndex). The entry's catalog
// cost comes off the advantage points used; an entry "ExtraEdge" (exact) lowers Edge by 1; the
// entry goes and the selection is dropped. An entry whose name is not in the advantage catalog
// table is removed all the same, the points used are left as they are, and the returned message
// says that no cost was found for it in the catalog file. With nothing selected only the totals
// run. Then applyExceptionalAdvantages and recalculateTotals.
// Throws ConversionError (sheet unchanged) when the catalog cost or the points used are not
// whole numbers.
InfoText removeAdvantage(Sheet& sheet, const Catalogs& catalogs);

// "Info" (Info1Click): reads the advantage catalog again (reloadCatalog), then the description
// of the selected entry; on an empty list or without a selection, a line that says so.
// Throws FileError when "Advan.dat" cannot be read and LookupError when the name is not in it.
InfoText advantageInfo(const Sheet& sheet, Catalogs& catalogs);

// ---- Gear table, PopupMenu2 ----

// "Remove" (Remove2Click): one piece of the item in the current row. Its catalog price comes off
// the money used on gear; Qty 1 or less deletes the row, otherwise Qty goes down by 1; then
// recalculateTotals and recalculateMoneyTotals. An item that is not in the gear catalog table loses one piece
// all the same, the money used is left to recalculateMoneyTotals, and the returned message says that no cost
// was found for it. A row without an item goes (one piece) without a price or a message. On an
// empty table only the totals run.
// Throws ConversionError (sheet unchanged) when the catalog price or the money used on gear are
// not whole numbers.
InfoText removeGear(Sheet& sheet, const Catalogs& catalogs);

// "Clear" (Clear1Click): empties the gear table, money used on gear "0", recalculateMoneyTotals.
void clearGear(Sheet& sheet, const Catalogs& catalogs);

// "Info" (Info2Click): reads the gear catalog again (reloadCatalog), then the description of the
// current row's item; a row without an item: nothingToDescribe. Throws FileError when "gear.Dat" cannot be
// read and LookupError when the item is not in it.
InfoText gearInfo(const Sheet& sheet, Catalogs& catalogs);

// ---- Weapon table, PopupMenu3 ----

// "Remove" (Remove3Click): the current row's Cost comes off the money used on weapons, the row
// is deleted, then recalculateTotals and recalculateMoneyTotals.
void removeWeapon(Sheet& sheet, const Catalogs& catalogs);

// "Clear" (Clear2Click): empties the weapon table, then recalculateMoneyTotals.
void clearWeapons(Sheet& sheet, const Catalogs& catalogs);

} // namespace folio
