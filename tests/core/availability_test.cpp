/*
 * Tests how an item's availability code is looked up, checked and described. A code becomes an
 * index into the fixed list, the index selects a tick, and check() sets or clears the warning from
 * the verify switch, the ticks and the item's code. The note text is built from the same ticks and
 * switch. Each case starts from a new AvailabilityCheck, so no state carries over.
 */
#include "core/catalog/Availability.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace folio;

TEST(Availability, CodeListOrder)
{
    EXPECT_EQ(kAvailabilityCodes.size(), 17u);
    EXPECT_EQ(kAvailabilityCodes[0], "1/A");
    EXPECT_EQ(kAvailabilityCodes[3], "4/A");
    EXPECT_EQ(kAvailabilityCodes[4], "1/B");
    EXPECT_EQ(kAvailabilityCodes[15], "4/D");
    EXPECT_EQ(kAvailabilityCodes[16], "Custom");
    // The digit runs faster than the letter: index = 4 * letter + digit - 1, with A as 0. So "3/b"
    // is 4 * 1 + 3 - 1 = 6. Letter case is ignored, blanks are not.
    EXPECT_EQ(AvailabilityCheck::indexOf("3/b"), 6);
    EXPECT_EQ(AvailabilityCheck::indexOf("CUSTOM"), 16);
    EXPECT_EQ(AvailabilityCheck::indexOf(""), -1);
    EXPECT_EQ(AvailabilityCheck::indexOf("5/A"), -1);
    EXPECT_EQ(AvailabilityCheck::indexOf(" 1/A"), -1);
}

TEST(Availability, CheckCases)
{
    struct Case {
        const char* what;
        bool verify;
        std::vector<std::string> ticked;
        bool warningBefore;
        std::optional<std::string> code;
        bool warningAfter;
    };
    const Case cases[] = {
        {"ticked code is available", true, {"3/B"}, true, "3/B", false},
        {"unticked code is not", true, {"3/B"}, false, "2/B", true},
        {"code in small letters matches its entry", true, {"3/B"}, true, "3/b", false},
        {"small letters, unticked", true, {}, false, "3/b", true},
        {"Custom needs its tick", true, {}, false, "Custom", true},
        {"Custom ticked", true, {"Custom"}, true, "Custom", false},
        {"verification off hides the warning", false, {}, true, "2/B", false},
        {"verification off, no item", false, {}, true, std::nullopt, false},
        {"no item hides the earlier item's warning", true, {}, true, std::nullopt, false},
        {"no item leaves it hidden", true, {}, false, std::nullopt, false},
        {"unlisted code hides the earlier item's warning", true, {}, true, "9/Z", false},
        {"unlisted code leaves it hidden", true, {}, false, "9/Z", false},
        {"empty code is unlisted", true, {}, true, "", false},
        {"code with a blank is unlisted", true, {}, false, "1/A ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AvailabilityCheck a;
        a.verify = c.verify;
        for (const auto& code : c.ticked)
            a.setTicked(AvailabilityCheck::indexOf(code), true);
        // Set by hand so that a case shows whether check() changes an old warning or only leaves
        // it as it was.
        a.warning = c.warningBefore;
        // An absent item and an item with an empty code are separate inputs, though both hide the
        // warning.
        if (c.code)
            a.check(std::string_view(*c.code));
        else
            a.check(std::nullopt);
        EXPECT_EQ(a.warning, c.warningAfter);
    }
}

TEST(Availability, StartState)
{
    AvailabilityCheck a;
    EXPECT_TRUE(a.verify);
    EXPECT_FALSE(a.warning);
    for (bool t : a.ticked)
        EXPECT_FALSE(t);
    // -1 is what indexOf gives for an unlisted code and 17 is one past the last entry; both must
    // be ignored without touching a tick.
    a.setTicked(-1, true);
    a.setTicked(17, true);
    for (bool t : a.ticked)
        EXPECT_FALSE(t);
}

TEST(Availability, NoteNamesTheCodeToTick)
{
    AvailabilityCheck ticked;
    ticked.setTicked(6, true); // "3/B"
    AvailabilityCheck unverified;
    unverified.verify = false;
    // The check is held by reference, so both objects must outlive the table.
    const struct {
        const char* code;
        const AvailabilityCheck& check;
        const char* note;
    } cases[] = {
        {"", ticked, ""},
        {"3/b", ticked, "Availability: 3/B"},
        {"2/B", ticked, "Availability: 2/B - not ticked: tick 2/B to buy it"},
        {"2/B", unverified, "Availability: 2/B"},
        {"9/Z", ticked, "Availability: 9/Z (not in the list)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(availabilityNote(c.code, c.check), c.note) << c.code;
}
