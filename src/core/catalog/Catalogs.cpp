#include "core/catalog/Catalogs.h"

namespace folio {

Catalogs::Change::Change(Catalogs& catalogs, CatalogKind kind) : c_(catalogs)
{
    ++c_.changeDepth_;
    c_.pending_[static_cast<std::size_t>(kind)] = true;
}

Catalogs::Change::~Change()
{
    if (--c_.changeDepth_ > 0)
        return;
    for (std::size_t k = 0; k < c_.pending_.size(); ++k) {
        if (!c_.pending_[k])
            continue;
        c_.pending_[k] = false;
        for (auto& o : c_.observers_)
            o(static_cast<CatalogKind>(k));
    }
}

Grid& catalogTable(Catalogs& catalogs, CatalogKind kind)
{
    switch (kind) {
    case CatalogKind::Advantages: return catalogs.advantages;
    case CatalogKind::Gear: return catalogs.gear;
    case CatalogKind::Weapons: return catalogs.weapons;
    case CatalogKind::Skills: break;
    }
    return catalogs.skills;
}

const Grid& catalogTable(const Catalogs& catalogs, CatalogKind kind)
{
    return catalogTable(const_cast<Catalogs&>(catalogs), kind);
}

} // namespace folio
