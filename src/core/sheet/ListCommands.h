#pragma once
// The commands of the right-click menus of the advantage list and the sheet's tables, on the
// model. Each runs as one Sheet::Batch and ends with the recomputations the sheet needs. The
// window shows the Info box for the commands that return text. "Add" (and "Add Package") only
// open a dialog, so they have no operation here: the purchases are in catalog/Purchases.h.
//
// A command that reads a number strictly checks it before it changes anything: ConversionError
// then leaves the sheet as it was.
#include "core/base/InfoText.h"
#include "core/sheet/Sheet.h"
#include "core/base/TableRoutines.h"

#include <optional>
#include <string>

namespace folio {

// ---- Advantage list, creation-mode menu PopupMenu1 ----

// "Remove" (Remove1Click), on the selected entry (Sheet::advantageIndex). The entry's catalog
// cost comes off the advantage points used; an entry "ExtraEdge" (exact) lowers Edge by 1; the
// entry goes and the selection is dropped. An entry whose name is not in the advantage catalog
// table is removed all the same, the points used are left as they are, and the returned message
// says that no cost was found for it in the catalog file. With nothing selected only the totals
// run. Then SpecialtyCheck and Calctotals.
// Throws ConversionError (sheet unchanged) when the catalog cost or the points used are not
// whole numbers.
InfoText removeAdvantage(Sheet& sheet);

// "Clear All" (ClearAll1Click): empties the list, advantage points used "0", SpecialtyCheck and
// Calctotals. Edge is not changed.
void clearAdvantages(Sheet& sheet);

// "Info" (Info1Click): reads the advantage catalog again (reloadCatalog), then the description
// of the selected entry; no value when nothing is selected (the Info box keeps its text).
// Throws FileError when "Advan.dat" cannot be read and LookupError when the name is not in it.
InfoText advantageInfo(Sheet& sheet, SortProgress* progress = nullptr);

// ---- Gear table, PopupMenu2 ----

// "Remove" (Remove2Click): one piece of the item in the current row. Its catalog price comes off
// the money used on gear; Qty 1 or less deletes the row, otherwise Qty goes down by 1; then
// Calctotals and MoneyTotals. An item that is not in the gear catalog table loses one piece all
// the same, the money used is left to MoneyTotals, and the returned message says that no cost
// was found for it. A row without an item goes (one piece) without a price or a message. On an
// empty table only the totals run.
// Throws ConversionError (sheet unchanged) when the catalog price or the money used on gear are
// not whole numbers.
InfoText removeGear(Sheet& sheet);

// "Clear" (Clear1Click): empties the gear table, money used on gear "0", MoneyTotals.
void clearGear(Sheet& sheet);

// "Info" (Info2Click): reads the gear catalog again (reloadCatalog), then the description of the
// current row's item; no value on an empty table. Throws FileError when "gear.Dat" cannot be
// read and LookupError when the item is not in it.
InfoText gearInfo(Sheet& sheet, SortProgress* progress = nullptr);

// ---- Weapon table, PopupMenu3 ----

// "Remove" (Remove3Click): the current row's Cost comes off the money used on weapons, the row
// is deleted, then Calctotals and MoneyTotals.
void removeWeapon(Sheet& sheet);

// "Info" (Info3Click): the current row's Disc.
std::string weaponInfo(const Sheet& sheet);

// "Clear" (Clear2Click): empties the weapon table, then MoneyTotals.
void clearWeapons(Sheet& sheet);

// "Sort" (Sort1Click): SortGrid on the weapon table by its current column, title row 0. The
// progress is the weapon dialog's progress bar, which this command does not show.
void sortWeapons(Sheet& sheet, SortProgress* progress = nullptr);

// ---- Skill table, creation-mode menu PopupMenu4 ----

// Deletes the package header row `row` of the skill table with the member rows ("-") that
// follow it; the rows below the package stay.
void Deletepackage(Sheet& sheet, int row);

// "Delete" (Delete1Click), on the current row: a package header ("+") goes with its package
// (Deletepackage), a package member row ("-") is never deleted, any other skill row is deleted.
// Then the roll modifiers and Calctotals, which give back the deleted rows' skill points.
void deleteSkill(Sheet& sheet);

// "Clear" (Clear3Click): empties the skill table, skill points used "0", Calctotals.
void clearSkills(Sheet& sheet);

// "Info" (Info4Click, also "info" of the evolution menu): the current row's Desc.
std::string skillInfo(const Sheet& sheet);

// The values the Edit Skill dialog is opened with.
struct SkillEditValues {
    int row = 0;               // Edit3: the skill table row
    std::string skill;         // Edit1
    std::string skillClass;    // Edit2
    std::string freeLevel;     // Label1: the NCSTL cell's text
    std::string description;   // Memo1
    int freeLevelValue = 0;    // lower bound of SpinEdit1: NCSTL, lenient
    int level = 0;             // SpinEdit1: Level, lenient (the dialog brings it into its bounds)
    int asp = 0;               // SpinEdit2: ASP, lenient
};

// "Edit" (EDit18Click): runs Calctotals, and gives the values for the Edit Skill dialog when the
// current row may be edited: its Skill is not empty and begins with neither "+" nor a blank
// (package member rows can be edited, package header rows cannot). No value: open nothing.
std::optional<SkillEditValues> editSkill(Sheet& sheet);

} // namespace folio
