// The memory a catalog dialog holds stays flat however often it is used: an evening of play
// activates the dialogs many times. Every allocation of this test program is counted, so the
// figure is the bytes the catalog table and everything around it keep between two cycles.
#include "core/catalog/PurchaseDialogs.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"
#include "CountingAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace folio;
using namespace folio::test;

namespace {

// A weapon catalog of `records` records with names, skills and costs in no order.
std::string weaponCatalog(int records)
{
    std::string bytes;
    for (int i = 0; i < records; ++i) {
        const std::string n = std::to_string((i * 7919) % records);
        bytes += crlf({"Weapon " + n, "Skill " + std::to_string(i % 13), "2d6", "5", "10", "20", "12", "2/B",
                       std::to_string(100 + (i * 31) % 997), "A weapon of the test catalog, number " + n});
    }
    return bytes;
}

} // namespace

TEST(CatalogMemory, ActivatingAndSortingTheWeaponDialogAThousandTimesKeepsNoMoreMemory)
{
    ScratchDirectory dir;
    dir.write("Weapon.Dat", weaponCatalog(1000));
    WorkingDirectory cwd(dir.path());
    Sheet sheet;
    Catalogs catalogs;
    CountingProgress progress;
    catalogs.sortProgress = &progress;
    WeaponPurchase dialog(sheet, catalogs);
    const auto cycle = [&](int i) {
        dialog.activate();
        dialog.selectCell(i % 10, 1); // the first weapon, in the column to sort by
        dialog.sortByCurrentColumn(); // "Sort" by the clicked column
    };
    cycle(0);
    ASSERT_EQ(dialog.table().rowCount(), 1001);
    const std::int64_t afterFirst = liveBytes;
    std::int64_t most = afterFirst;
    for (int i = 1; i < 1000; ++i) {
        cycle(i);
        most = std::max(most, liveBytes);
    }
    std::printf("held after the first cycle: %lld bytes; most held after a later one: %lld bytes\n",
                static_cast<long long>(afterFirst), static_cast<long long>(most));
    EXPECT_EQ(most, afterFirst);
}
