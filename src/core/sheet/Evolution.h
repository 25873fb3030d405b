#pragma once
// The commands of evolution mode: the evolution menus of the skill table (PopupMenu5), the
// advantage list (PopupMenu6) and the attributes group (PopupMenu7), and the "Aquired SP" window.
// They spend advancement points (booked into the points used, Edit21, which recomputes the points
// left, Edit22) and acquired skill points (the skill table's ASP column) at fixed costs:
//
//   "Skill and Advancement Points"  L + 1 advancement points and a flat 10 ASP
//   "Only Skill Points"             10 x (L + 1) ASP
//   "Only Advancment Points"        2 x (L + 1) advancement points
//   "More Edge"                     10 x (E + 1) advancement points
//   increaseAttribute               F x (V + 1) advancement points, F = 10 (20 for Intuition)
//
// where L is the Level of the skill table's current row, E the Edge and V the attribute's value:
// a cost is the new level or value times a factor. A level or an Edge below 0 can make that
// product negative; such a raise costs nothing, it never pays points back.
//
// Each command runs as one Sheet::Batch. A refused command changes nothing and returns its
// message for the Info box (shown without the focus); a command that ran returns no value.
// Numbers are read leniently, except the ASP of "Edit ASP" and the points used of
// increaseAttribute, which are read strictly before anything changes: ConversionError then leaves
// the sheet as it was.
#include "core/base/InfoText.h"
#include "core/base/IntField.h"
#include "core/sheet/Sheet.h"

#include <string>
#include <string_view>

namespace folio {

// Cost factors of the attribute increases: every Intuition level costs double, as it counts
// double in the attribute limit.
inline constexpr int kAttributeCostFactor = 10;
inline constexpr int kIntuitionCostFactor = 20;

// Acquired skill points that "Skill and Advancement Points" spends on every raise.
inline constexpr int kFlatSkillPoints = 10;

// ---- Skill table, PopupMenu5 "Skill Level Up", on the current row ----
// A row without a skill name (an empty table) is not raised: the command does nothing and
// returns no message. The kind of a named row is not looked at: package header and member rows
// are raised like any other. After a raise the roll modifiers and recalculateTotals run, so the raised
// row's Mod Roll follows its new Level at once.

// "Skill and Advancement Points" (SkillandAp1Click): needs L + 1 points left, then 10 ASP.
InfoText skillAndAdvancementPoints(Sheet& sheet);

// "Only Skill Points" (S1Click): needs 10 x (L + 1) ASP; the advancement points are not touched.
InfoText onlySkillPoints(Sheet& sheet);

// "Only Advancment Points" (OnlyAdvancmentPoints1Click): needs 2 x (L + 1) points left.
InfoText onlyAdvancementPoints(Sheet& sheet);

// ---- Advantage list, PopupMenu6 ----

// "More Edge" (MoreEdge1Click): recomputes the points left, then needs 10 x (E + 1) of them.
// Appends "ExtraEdge" to the advantage list and raises Edge by 1; the advantage points used and
// the attribute bounds are not touched.
InfoText moreEdge(Sheet& sheet);

// ---- Attributes group, PopupMenu7 ----

// Raises `attribute` (one of the sheet's five attribute fields) by 1 for factor x (V + 1)
// advancement points. Refused at the field's upper bound (6, or 7 with the matching Exceptional
// advantage), then when too few points are left. The raise runs the attribute change rule (limit
// check, characteristics, roll modifiers). Throws ConversionError, with nothing changed, when the
// points used are not a whole number.
InfoText increaseAttribute(Sheet& sheet, IntField& attribute, int factor);

InfoText increaseBuild(Sheet& sheet);     // "Increase Build" (IncreaseBuild1Click)
InfoText increaseReflexes(Sheet& sheet);  // "Increase Reflexes" (IncreaseReflexes1Click)
InfoText increaseIntuition(Sheet& sheet); // "Increase Intuition" (IncreaseIntuition1Click)
InfoText increaseLearn(Sheet& sheet);     // "Increase Learn" (IncreaseLearn1Click)
InfoText increaseCharisma(Sheet& sheet);  // "Incrase Charisma" (IncraseCharisma1Click)

// ---- "Edit ASP" and the "Aquired SP" window (AcquiredPointsDialog) ----

// What the "Aquired SP" window is opened with.
struct AspEdit {
    int row = 0;       // Edit2: the skill table row
    std::string skill; // Edit1: the row's Skill
    int asp = 0;       // SpinEdit1: the row's ASP
};

// "Edit ASP" (EditASP1Click): the current row's values. The ASP is read strictly: a cell that is
// not a whole number (an empty table, for instance) throws ConversionError and the window is not
// shown.
AspEdit editAsp(const Sheet& sheet);

// "OK" of the "Aquired SP" window (AcquiredPointsDialog.Button1Click): writes `asp` (any whole number, also
// negative) into the ASP cell of the row the window was opened on. The row must still hold that
// skill (its Skill cell equal to opened.skill): rows may have been added, deleted or sorted since.
// Its ASP must still be the number the window was opened with: a level-up in between may have
// spent them. Otherwise nothing is written and the returned message says so. Nothing else is
// recomputed.
InfoText saveAsp(Sheet& sheet, const AspEdit& opened, int asp);

} // namespace folio
