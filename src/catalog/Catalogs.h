#pragma once
// The four catalog tables, one per purchase dialog, filled from the catalog files.
#include "catalog/FileBytes.h"
#include "sheet/Grid.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace folio {

// What the last complete read of a catalog file left behind: the file's bytes, the revision of
// the table right after the read, and the calls the read made on the progress display. Reading
// the same bytes again into the table at that revision can only give the same table, so the
// reader keeps the table instead of reading and sorting it again.
struct CatalogReadMemo {
    struct ProgressCall {
        bool reset = false;      // reset(), or advance(steps)
        std::int64_t steps = 0;
    };
    std::uint64_t revision = 0; // 0: nothing remembered
    std::shared_ptr<const FileBytes> bytes; // shared with the table's rows read from them
    std::vector<ProgressCall> progress;
};

struct Catalogs {
    // "Advan.dat": name, description, cost. TForm2.StringGrid1 (hidden, no title row).
    Grid advantages{3, 1, false, 0};
    // "gear.Dat": name, cost per piece, availability code, description. TForm4.StringGrid1.
    Grid gear{4, 1, false, 0};
    // "Weapon.Dat": the ten weapon columns, with a title row. TForm5.StringGrid1 (visible).
    Grid weapons{10, 2, true, 0};
    // "Skills.Dat": name, description, class, and a fourth column never filled. TForm6.StringGrid1.
    Grid skills{4, 1, false, 0};

    // One per catalog, in the order advantages, gear, weapons, skills (see CatalogKind).
    std::array<CatalogReadMemo, 4> readMemos;
};

} // namespace folio
