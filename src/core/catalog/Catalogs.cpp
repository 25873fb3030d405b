/*
 * Holds one table per catalog kind and turns changes to them into notifications. The enum value of
 * a kind indexes the tables, the name indexes and the pending flags alike, and a compile-time
 * check ties it to the descriptor order. Name lookups go through an index that is rebuilt when a
 * table's revision differs, and Change scopes may nest, with the observers called as the outermost
 * one ends.
 */
#include "core/catalog/Catalogs.h"

#include "core/base/Text.h"

namespace folio {

namespace {

// Each descriptor stands at the place of its kind, and a title row or widths cover every column.
constexpr bool descriptorsFit()
{
    for (std::size_t k = 0; k < kCatalogKindCount; ++k) {
        const CatalogDescriptor& d = kCatalogDescriptors[k];
        const auto columns = static_cast<std::size_t>(d.columns);
        if (static_cast<std::size_t>(d.kind) != k || (!d.titles.empty() && d.titles.size() != columns) ||
            (!d.widths.empty() && d.widths.size() != columns))
            return false;
    }
    return true;
}
static_assert(descriptorsFit());

std::vector<Grid> emptyTables()
{
    std::vector<Grid> tables;
    tables.reserve(kCatalogKindCount);
    for (const CatalogDescriptor& d : kCatalogDescriptors) {
        const bool titleRow = !d.titles.empty();
        tables.emplace_back(d.columns, titleRow ? 2 : 1, titleRow, kCatalogNameColumn);
    }
    return tables;
}

} // namespace

int CatalogNameIndex::firstRow(const Grid& table, std::string_view name)
{
    if (name.empty())
        return -1;
    if (revision_ != table.revision()) {
        rows_.clear();
        rows_.reserve(static_cast<std::size_t>(table.rowCount()));
        // Rows are entered from the top and emplace keeps an entry that is already there, so a
        // name standing in rows 2 and 5 answers 2.
        for (int r = table.firstDataRow(); r < table.rowCount(); ++r)
            rows_.emplace(foldedKey(table.cell(kCatalogNameColumn, r)), r);
        revision_ = table.revision();
    }
    const auto it = rows_.find(foldedKey(name));
    return it == rows_.end() ? -1 : it->second;
}

Catalogs::Catalogs() : tables_(emptyTables())
{
}

int Catalogs::firstRow(CatalogKind kind, std::string_view name) const
{
    return nameIndexes_[static_cast<std::size_t>(kind)].firstRow(catalogTable(*this, kind), name);
}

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
        // Cleared before the observers run, so a Change that an observer opens and closes does not
        // announce this kind again unless it marks the kind itself.
        c_.pending_[k] = false;
        for (auto& o : c_.observers_)
            o(static_cast<CatalogKind>(k));
    }
}

Grid& catalogTable(Catalogs& catalogs, CatalogKind kind)
{
    return catalogs.tables_[static_cast<std::size_t>(kind)];
}

const Grid& catalogTable(const Catalogs& catalogs, CatalogKind kind)
{
    return catalogTable(const_cast<Catalogs&>(catalogs), kind);
}

} // namespace folio
