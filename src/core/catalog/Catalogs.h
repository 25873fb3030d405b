#pragma once
// The catalog tables, one per kind of catalog (CatalogKinds.h), filled from the catalog files, with
// the one progress display that sorts drive. The program holds one Catalogs beside the sheet: the
// character does not hold them, and they are no part of its undo history.
#include "core/base/Grid.h"
#include "core/base/TableRoutines.h"
#include "core/catalog/CatalogKinds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace folio {

class FileSystem;

// The first row of each name of a catalog table, names compared with letter case ignored (as
// foldedKey folds them). It answers for the table as that table stands: it is built at the first
// lookup, and again at the first lookup after the table changed (its revision differs from the one
// the index was built for). No two contents of tables share a revision, so it never answers with
// the rows of another table or of an earlier content.
class CatalogNameIndex {
public:
    // The first data row of `table` whose name equals `name` ignoring letter case; -1 if none,
    // and for an empty name (an emptied catalog table holds rows without a name).
    int firstRow(const Grid& table, std::string_view name);

private:
    std::uint64_t revision_ = 0; // of the table indexed; 0: none
    std::unordered_map<std::string, int> rows_;
};

class Catalogs {
public:
    // Every table in the shape its descriptor gives: its columns and one empty row, under an
    // empty title row when it has titles.
    Catalogs();
    Catalogs(const Catalogs&) = delete;
    Catalogs& operator=(const Catalogs&) = delete;

private:
    std::vector<Grid> tables_; // by CatalogKind

public:
    // "Advan.dat": AdvantageDialog.StringGrid1 (hidden, no title row).
    Grid& advantages = tables_[static_cast<std::size_t>(CatalogKind::Advantages)];
    // "gear.Dat": GearDialog.StringGrid1 (hidden).
    Grid& gear = tables_[static_cast<std::size_t>(CatalogKind::Gear)];
    // "Weapon.Dat", with a title row: WeaponDialog.StringGrid1 (visible).
    Grid& weapons = tables_[static_cast<std::size_t>(CatalogKind::Weapons)];
    // "Skills.Dat": SkillDialog.StringGrid1 (hidden).
    Grid& skills = tables_[static_cast<std::size_t>(CatalogKind::Skills)];

    // The progress display that every sort of a table drives: the weapon dialog's progress bar
    // (none when null). The reads of CatalogReader.h that take the catalogs sort with it.
    SortProgress* sortProgress = nullptr;

    // The file system that the reads of CatalogReader.h that take the catalogs read the catalog
    // files through (the system's own when null; the fuzzer serves files from memory).
    FileSystem* fileSystem = nullptr;

    // The first row of `name` in the table of `kind`, by the index kept here beside the table (see
    // CatalogNameIndex): -1 if none, and for an empty name.
    int firstRow(CatalogKind kind, std::string_view name) const;

    // ---- Change notification ----
    // An observer hears of a table that was read again or rearranged, once per table when the
    // outermost Change ends, also when it ends with an error (a read that failed half-way leaves
    // the table cleared or holding part of the file, and the views show that).
    using Observer = std::function<void(CatalogKind)>;
    void addObserver(Observer o) { observers_.push_back(std::move(o)); }

    // The table of `kind` changes within the scope of this object.
    class Change {
    public:
        Change(Catalogs& catalogs, CatalogKind kind);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        Catalogs& c_;
    };

private:
    friend Grid& catalogTable(Catalogs& catalogs, CatalogKind kind);

    std::vector<Observer> observers_;
    std::array<bool, kCatalogKindCount> pending_{};
    int changeDepth_ = 0;
    mutable std::array<CatalogNameIndex, kCatalogKindCount> nameIndexes_;
};

// The catalog table that a kind of catalog is read into.
Grid& catalogTable(Catalogs& catalogs, CatalogKind kind);
const Grid& catalogTable(const Catalogs& catalogs, CatalogKind kind);

} // namespace folio
