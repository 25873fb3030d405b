#pragma once
// The purchases of the catalog dialogs as operations on the sheet. Their inputs are what the
// dialog's controls hold when the user clicks "Add" (or "Save"); each runs as one Sheet::Batch and
// ends with the recomputations the sheet needs. A message for the Info box is returned, never
// shown here.
#include "core/base/Grid.h"
#include "core/base/InfoText.h"
#include "core/catalog/Catalogs.h"
#include "core/sheet/Sheet.h"

#include <optional>
#include <string_view>

namespace folio {

// Advancement points a new skill or advantage needs left in evolution mode, unless awarded;
// an unawarded one books them as used.
inline constexpr int kEvolutionPurchasePoints = 10;

inline constexpr std::string_view kAdvantageNeedsPoints = "You Need 10 points";
inline constexpr std::string_view kSkillNeedsPoints = "You need 10 advancement points to buy a new skill.";

// Advantage dialog "Add" for the selected name with the cost field's text and the "This was
// awarded and has no cost" box (looked at in evolution mode only).
// Creation mode: "ExtraEdge" (exact) raises Edge by 1; the cost is added to the advantage points
// used; the name is appended to the advantage list; applyExceptionalAdvantages.
// Evolution mode: with fewer than 10 advancement points left and the box unticked, returns
// "You Need 10 points" and changes nothing. Otherwise as above, except that an awarded advantage
// costs no advantage points and no advancement points, and an unawarded one also books 10
// advancement points as used.
// The cost and the points used are read strictly before anything changes: ConversionError
// leaves the sheet as it was. An empty name (no selection) changes nothing.
InfoText addAdvantage(Sheet& sheet, std::string_view name, std::string_view costText, bool awarded);

// Money used on gear and on weapons, priced from the gear catalog (cost per piece,
// GearCatalogColumn::Cost) and the weapon catalog (WeaponColumn::Cost) by name, letter case
// ignored, the first catalog row of a name giving its price; then the cash left.
void recalculateMoneyTotals(Sheet& sheet, const Grid& gearCatalog, const Grid& weaponCatalog);
// The same with the gear and weapon tables of `catalogs`, whose names are looked up in the index
// the catalogs keep (Catalogs::firstRow), built once per content of a table instead of at every call.
void recalculateMoneyTotals(Sheet& sheet, const Catalogs& catalogs);

// Gear dialog "Add": one more piece of the selected item (no value: none selected) unless the
// availability warning is shown. A new item gets its own row with Qty "1"; an item already in
// the gear table (letter case ignored) gets Qty + 1, a Qty that is not a whole number counting
// as 1. recalculateMoneyTotals runs in every case, with the prices of `catalogs`.
void addGear(Sheet& sheet, const Catalogs& catalogs, std::optional<std::string_view> selectedName,
             bool warningVisible);

// Weapon dialog "Add": appends a copy of the catalog row (all ten cells) to the weapon table
// unless the availability warning is shown; recalculateMoneyTotals runs in every case, with the prices of
// `catalogs`.
void addWeapon(Sheet& sheet, const Catalogs& catalogs, const Grid::Row& catalogRow, bool warningVisible);

// What the Learn Skills dialog holds when "Add" is clicked with a name selected.
struct NewSkill {
    std::string_view name;        // ListBox1 text of the selected position
    int level = 0;                // SpinEdit1
    std::string_view cost;        // Edit1, stored unchanged
    std::string_view skillClass;  // Edit2 (the "Feild" box)
    std::string_view description; // Memo1
    bool awarded = false;         // CheckBox1 "This skill was awarded at this level, so it is free"
};

// Learn Skills "Add" with a name selected. Evolution mode: with fewer than 10 advancement points
// left and the box unticked, returns the message and adds no row; otherwise the row's NCSTL is
// the level when awarded ("0" when not), and an unawarded skill books 10 advancement points as
// used. Creation mode: NCSTL "0". Then the roll modifiers and recalculateTotals run, also after the
// message.
InfoText learnSkill(Sheet& sheet, const NewSkill& skill);

// Edit Skill "Save": writes Level, Cost (unchanged text) and ASP into skill table row `row`, then
// the roll modifiers and recalculateTotals run. The row must still hold the skill the dialog was opened
// on (its Skill cell equal to `skillName`); otherwise nothing is written and the returned message
// says so.
InfoText saveSkillEdit(Sheet& sheet, int row, std::string_view skillName, int level,
                       std::string_view costText, int asp);

} // namespace folio
