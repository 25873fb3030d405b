#pragma once
// The four catalog tables, one per purchase dialog, filled from the catalog files, with the one
// progress display that sorts drive. The program holds one Catalogs beside the sheet: the
// character does not hold them, and they are no part of its undo history.
#include "core/base/Grid.h"
#include "core/base/TableRoutines.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace folio {

enum class CatalogKind { Advantages, Gear, Weapons, Skills };

class Catalogs {
public:
    Catalogs() = default;
    Catalogs(const Catalogs&) = delete;
    Catalogs& operator=(const Catalogs&) = delete;

    // "Advan.dat": name, description, cost. AdvantageDialog.StringGrid1 (hidden, no title row).
    Grid advantages{3, 1, false, 0};
    // "gear.Dat": name, cost per piece, availability code, description. GearDialog.StringGrid1.
    Grid gear{4, 1, false, 0};
    // "Weapon.Dat": the ten weapon columns, with a title row. WeaponDialog.StringGrid1 (visible).
    Grid weapons{10, 2, true, 0};
    // "Skills.Dat": name, description, class, and a fourth column never filled. SkillDialog.StringGrid1.
    Grid skills{4, 1, false, 0};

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
    std::vector<Observer> observers_;
    std::array<bool, 4> pending_{};
    int changeDepth_ = 0;
};

// The catalog table that a kind of catalog is read into.
Grid& catalogTable(Catalogs& catalogs, CatalogKind kind);
const Grid& catalogTable(const Catalogs& catalogs, CatalogKind kind);

} // namespace folio
