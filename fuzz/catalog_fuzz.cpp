// Feeds arbitrary bytes to the catalog reader in all four record layouts: a fresh load, a second
// read without clearing (the growth rule on a filled table) and a read cut short by a failure.
#include "catalog/CatalogReader.h"
#include "catalog/Catalogs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkTable(const folio::Grid& t, folio::CatalogKind kind)
{
    using folio::CatalogKind;
    require(t.rowCount() >= 2);
    for (int r = 0; r < t.rowCount(); ++r)
        require(static_cast<int>(t.row(r).size()) == t.colCount());
    const int first = t.firstDataRow();
    if (kind == CatalogKind::Weapons)
        require(t.cell(0, 0) == "Weapon");
    // After the clean-up only a table of at most two data rows may hold a row without a name.
    int unnamed = 0;
    for (int r = first; r < t.rowCount(); ++r)
        unnamed += t.cell(0, r).empty() ? 1 : 0;
    require(unnamed == 0 || t.rowCount() == 2);
    if (folio::catalogLayout(kind).sorted) {
        for (int r = first; r + 1 < t.rowCount(); ++r)
            if (!t.cell(0, r + 1).empty())
                require(t.cell(0, r) <= t.cell(0, r + 1));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace folio;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (CatalogKind kind : {CatalogKind::Advantages, CatalogKind::Gear, CatalogKind::Weapons, CatalogKind::Skills}) {
        Catalogs catalogs;
        Grid& table = catalogTable(catalogs, kind);
        ClearGrid(table);
        if (kind == CatalogKind::Weapons)
            WriteWeaponTitles(table);
        readCatalogBytes(table, kind, bytes);
        checkTable(table, kind);
        const int before = table.rowCount();
        readCatalogBytes(table, kind, bytes);
        checkTable(table, kind);
        require(table.rowCount() >= before);
        appendCatalogRecords(table, bytes, catalogLayout(kind).fieldsPerRecord, false);
        require(table.rowCount() >= before);
    }
    return 0;
}
