// The empty entries of a name list: a catalog of one record lists the name and an empty entry
// (the table keeps one empty row), and an emptied catalog lists two empty entries. Choosing such
// an entry and pressing "Add" must buy nothing: a nameless skill row would be charged its level's
// cost (or ten advancement points) and could never be deleted again, since "Delete" leaves a row
// without a name alone.
#include "core/catalog/CatalogReader.h"
#include "core/catalog/PurchaseDialogs.h"
#include "core/sheet/ListCommands.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace folio {

// A mode is shown by its name in the test output.
void PrintTo(Mode mode, std::ostream* out)
{
    *out << (mode == Mode::Creation ? "Creation" : "Evolution");
}

} // namespace folio

using namespace folio;
using namespace folio::test;

namespace {

class EmptyEntry : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        s.setMode(GetParam());
        s.advancementTotal.set(30); // enough for the evolution gate
        // One record each, loaded as an activation does: the list shows the name and an empty entry.
        load(c.skills, CatalogKind::Skills, {"Swimming", "Crossing water", "Athletic"});
        load(c.advantages, CatalogKind::Advantages, {"Keen Eyes", "Sees far", "1"});
        load(c.gear, CatalogKind::Gear, {"Rope", "15", "3/B", "Braided rope"});
        s.skills.append({"Cooking", "2", "3", "", "Mental", "Meals", "0", "0"});
        s.recalculateRollModifiers();
        s.recalculateTotals();
    }

    static void load(Grid& table, CatalogKind kind, const Names& lines)
    {
        clearTable(table);
        readCatalogBytes(table, kind, crlf(lines));
    }

    Sheet s;
    Catalogs c;
};

TEST_P(EmptyEntry, LearnSkillsAddsNoNamelessRow)
{
    ASSERT_EQ(dataColumn(c.skills, 0), (Names{"Swimming", ""}));
    SkillLearning d(s, c);
    d.setLevel(3);
    d.select(1);
    const std::string usedBefore = s.skillPointsUsed;
    const std::string advancementBefore = s.advancementUsed;

    EXPECT_EQ(d.addSelected(), std::nullopt);
    EXPECT_EQ(dataColumn(s.skills, 0), (Names{"Cooking"}));
    EXPECT_EQ(s.skillPointsUsed, usedBefore);
    EXPECT_EQ(s.advancementUsed, advancementBefore);

    // The named entry is still bought as before.
    d.select(0);
    d.addSelected();
    EXPECT_EQ(dataColumn(s.skills, 0), (Names{"Cooking", "Swimming"}));
}

TEST_P(EmptyEntry, AdvantageAndGearDialogsBuyNothing)
{
    AdvantagePurchase advantages(s, c);
    advantages.awarded = true; // no cost to convert: only the empty name stops it
    advantages.select(1);
    EXPECT_EQ(advantages.addSelected(), std::nullopt);
    EXPECT_TRUE(s.advantages.empty());

    GearPurchase gear(s, c);
    gear.availability.verify = false;
    gear.select(1);
    gear.addSelected();
    EXPECT_TRUE(s.gear.isEmpty());
    EXPECT_EQ(s.gear.rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothModes, EmptyEntry, ::testing::Values(Mode::Creation, Mode::Evolution),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

} // namespace
