#pragma once
// The columns of the sheet's three tables (Sheet::weapons, Sheet::skills, Sheet::gear), named for
// the titles the main window shows over them. Row 0 of each table holds the titles.
#include <array>

namespace folio {

// The weapon table (StringGrid1). The weapon catalog table has the same columns.
namespace WeaponColumn {
constexpr int Name = 0;         // "Weapon"
constexpr int Skill = 1;        // "Skill": the skill the weapon is used with
constexpr int Damage = 2;       // "Dmg"
constexpr int ShortRange = 3;   // "Sht"
constexpr int MediumRange = 4;  // "Med"
constexpr int LongRange = 5;    // "Lng"
constexpr int Ammo = 6;         // "Ammo"
constexpr int Availability = 7; // "Avail": the availability code
constexpr int Cost = 8;         // "Cost"
constexpr int Description = 9;  // "Disc"
constexpr int Count = 10;
} // namespace WeaponColumn

// The skill table (StringGrid2).
namespace SkillColumn {
constexpr int Name = 0;         // "Skill"; "+" starts a package header, "-" a package member
constexpr int Level = 1;        // "Level"
constexpr int Cost = 2;         // "Cost": skill points
constexpr int RollModifier = 3; // "Mod Roll"
constexpr int Class = 4;        // "Class": Mental, Social, Physical or Athletic
constexpr int Description = 5;  // "Desc"
constexpr int FreeLevel = 6;    // "NCSTL": the level up to which the skill is free
constexpr int Asp = 7;          // "ASP": acquired skill points
constexpr int Count = 8;
} // namespace SkillColumn

// The gear table (StringGrid3).
namespace GearColumn {
constexpr int Quantity = 0; // "Qty"
constexpr int Item = 1;     // "Item": the gear catalog name
constexpr int Count = 2;
} // namespace GearColumn

// The titles the main window writes into row 0 of each table, and the columns' display widths.
inline constexpr std::array<const char*, WeaponColumn::Count> kWeaponTitles = {
    "Weapon", "Skill", "Dmg", "Sht", "Med", "Lng", "Ammo", "Avail", "Cost", "Disc"};
inline constexpr std::array<int, WeaponColumn::Count> kWeaponWidths = {64, 64, 40, 16, 16, 16, 32, 32, 64, 1};
inline constexpr std::array<const char*, SkillColumn::Count> kSkillTitles = {
    "Skill", "Level", "Cost", "Mod Roll", "Class", "Desc", "NCSTL", "ASP"};
inline constexpr std::array<int, SkillColumn::Count> kSkillWidths = {155, 32, 32, 50, 32, 32, 32, 64};
inline constexpr std::array<const char*, GearColumn::Count> kGearTitles = {"Qty", "Item"};
inline constexpr std::array<int, GearColumn::Count> kGearWidths = {24, 128};

} // namespace folio
