#pragma once
// The catalog tables, one per kind of catalog (CatalogKinds.h), filled from the catalog files, with
// the one progress display that sorts drive. The program holds one Catalogs beside the sheet: the
// character does not hold them, and they are no part of its undo history.
#include "core/base/Grid.h"
#include "core/base/TableRoutines.h"
#include "core/catalog/CatalogKinds.h"

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace folio {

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
};

// The catalog table that a kind of catalog is read into.
Grid& catalogTable(Catalogs& catalogs, CatalogKind kind);
const Grid& catalogTable(const Catalogs& catalogs, CatalogKind kind);

} // namespace folio
