#pragma once
// The commands of the right-click menus of the advantage list and the sheet's tables, on the
// model. Each runs as one Sheet::Batch and ends with the recomputations the sheet needs. The
// window shows the Info box for the commands that return text. "Add" (and "Add Package") only
// open a dialog, so they have no operation here: the purchases are in catalog/Purchases.h. The
// commands that price against a catalog or read one (the advantage list's "Remove" and "Info",
// the gear table's commands, the weapon table's "Remove" and "Clear") are in
// catalog/CatalogListCommands.h.
//
// A command that reads a number strictly checks it before it changes anything: ConversionError
// then leaves the sheet as it was.
#include "core/base/InfoText.h"
#include "core/base/TableRoutines.h"
#include "core/sheet/Sheet.h"

#include <optional>
#include <string>
#include <string_view>

namespace folio {

// What "Info" shows where nothing is chosen to describe, naming the table: "The gear table is
// empty." when no row of `grid` holds a `nameColumn` text, otherwise "The chosen row of the gear
// table holds no item." (`table` "gear table", `entry` "item").
std::string nothingToDescribe(const Grid& grid, int nameColumn, std::string_view table,
                              std::string_view entry);

// ---- Advantage list, creation-mode menu PopupMenu1 ----

// "Clear All" (ClearAll1Click): empties the list, advantage points used "0", applyExceptionalAdvantages and
// recalculateTotals. Edge is not changed.
void clearAdvantages(Sheet& sheet);

// ---- Weapon table, PopupMenu3 ----

// "Info" (Info3Click): the current row's Disc; a row without a weapon: nothingToDescribe.
std::string weaponInfo(const Sheet& sheet);

// "Sort" (Sort1Click): sortGrid on the weapon table by its current column, title row 0. The
// progress is the weapon dialog's progress bar, which this command does not show.
void sortWeapons(Sheet& sheet, SortProgress* progress = nullptr);

// ---- Skill table, creation-mode menu PopupMenu4 ----

// Deletes the package header row `row` of the skill table with the member rows ("-") that
// follow it; the rows below the package stay.
void deletePackage(Sheet& sheet, int row);

// "Delete" (Delete1Click), on the current row: a package header ("+") goes with its package
// (deletePackage), a package member row ("-") is never deleted, any other skill row is deleted.
// Then the roll modifiers and recalculateTotals, which give back the deleted rows' skill points.
void deleteSkill(Sheet& sheet);

// "Clear" (Clear3Click): empties the skill table, skill points used "0", recalculateTotals.
void clearSkills(Sheet& sheet);

// "Info" (Info4Click, also "info" of the evolution menu): the current row's Desc; a row without a
// skill: nothingToDescribe.
std::string skillInfo(const Sheet& sheet);

// The values the Edit Skill dialog is opened with.
struct SkillEditValues {
    int row = 0;             // Edit3: the skill table row
    std::string skill;       // Edit1
    std::string skillClass;  // Edit2
    std::string freeLevel;   // Label1: the NCSTL cell's text
    std::string description; // Memo1
    int freeLevelValue = 0;  // lower bound of SpinEdit1: NCSTL, lenient
    int level = 0;           // SpinEdit1: Level, lenient (the dialog brings it into its bounds)
    int asp = 0;             // SpinEdit2: ASP, lenient
};

// "Edit" (EDit18Click): runs recalculateTotals, and gives the values for the Edit Skill dialog when the
// current row may be edited: its Skill is not empty and begins with neither "+" nor a blank
// (package member rows can be edited, package header rows cannot). No value: open nothing.
std::optional<SkillEditValues> editSkill(Sheet& sheet);

} // namespace folio
