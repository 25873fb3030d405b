#pragma once
// The four catalog tables, one per purchase dialog, filled from the catalog files.
#include "core/base/Grid.h"

namespace folio {

struct Catalogs {
    // "Advan.dat": name, description, cost. AdvantageDialog.StringGrid1 (hidden, no title row).
    Grid advantages{3, 1, false, 0};
    // "gear.Dat": name, cost per piece, availability code, description. GearDialog.StringGrid1.
    Grid gear{4, 1, false, 0};
    // "Weapon.Dat": the ten weapon columns, with a title row. WeaponDialog.StringGrid1 (visible).
    Grid weapons{10, 2, true, 0};
    // "Skills.Dat": name, description, class, and a fourth column never filled. SkillDialog.StringGrid1.
    Grid skills{4, 1, false, 0};
};

} // namespace folio
