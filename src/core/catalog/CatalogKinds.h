#pragma once
// The kinds of catalog, each described once: its file, its record, its table's columns and title
// row, and whether it is sorted. The owner of the catalog tables (Catalogs), the reader and the
// dialogs take what they need from these descriptors.
#include "core/sheet/SheetTables.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <span>

namespace folio {

enum class CatalogKind { Advantages, Gear, Weapons, Skills };

// A record starts with its name, so column 0 of every catalog table holds the name by which the
// record is looked up and sorted, and which tells an empty table.
inline constexpr int kCatalogNameColumn = 0;

// The columns of the catalog tables, in record order: the lines of a record fill them from the
// left. The weapon catalog has the ten columns of the sheet's weapon table (WeaponColumn).
namespace AdvantageCatalogColumn {
constexpr int Name = kCatalogNameColumn;
constexpr int Description = 1;
constexpr int Cost = 2; // advantage points
constexpr int Count = 3;
} // namespace AdvantageCatalogColumn

namespace GearCatalogColumn {
constexpr int Name = kCatalogNameColumn;
constexpr int Cost = 1;         // cost per piece
constexpr int Availability = 2; // the availability code
constexpr int Description = 3;
constexpr int Count = 4;
} // namespace GearCatalogColumn

namespace SkillCatalogColumn {
constexpr int Name = kCatalogNameColumn;
constexpr int Description = 1;
constexpr int Class = 2;
constexpr int Count = 4; // a fourth column that no record fills
} // namespace SkillCatalogColumn

static_assert(WeaponColumn::Name == kCatalogNameColumn);

// Display widths of the weapon catalog table (WeaponDialog.StringGrid1); its titles are the sheet's
// weapon table's own (kWeaponTitles).
inline constexpr std::array<int, WeaponColumn::Count> kWeaponCatalogWidths = {164, 64, 48, 16, 16,
                                                                              16,  32, 32, 64, 64};

struct CatalogDescriptor {
    CatalogKind kind;
    const char* fileName; // looked for by this name (see locateCatalogFile)
    int linesPerRecord;   // one field per line
    int columns;          // of the catalog table; fields beyond them are dropped
    bool sorted;          // sorted by name after reading; otherwise in file order, only cleaned up
    // The title row, written each time the table is emptied for a read; none when empty.
    std::span<const char* const> titles;
    // The display widths of the columns of a table that its dialog shows; empty for a hidden one.
    std::span<const int> widths;
};

// Every kind of catalog, in the order of CatalogKind, which is also the order in which the Load
// command reads them (reloadAllCatalogs).
inline constexpr CatalogDescriptor kCatalogDescriptors[] = {
    {CatalogKind::Advantages, "Advan.dat", 3, AdvantageCatalogColumn::Count, true, {}, {}},
    {CatalogKind::Gear, "gear.Dat", 4, GearCatalogColumn::Count, true, {}, {}},
    {CatalogKind::Weapons, "Weapon.Dat", 10, WeaponColumn::Count, false, kWeaponTitles, kWeaponCatalogWidths},
    {CatalogKind::Skills, "Skills.Dat", 3, SkillCatalogColumn::Count, true, {}, {}},
};

inline constexpr std::size_t kCatalogKindCount = std::size(kCatalogDescriptors);

constexpr const CatalogDescriptor& catalogDescriptor(CatalogKind kind)
{
    return kCatalogDescriptors[static_cast<std::size_t>(kind)];
}

} // namespace folio
