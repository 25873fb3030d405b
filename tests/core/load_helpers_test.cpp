// What the Load command asks before and mends after: does the file look like a character file,
// does the sheet hold a character, and the money totals after a load that added a file.
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace folio;
using namespace folio::test;

namespace {

// Puts one entry into each of the four lists, so the saved bytes go on well past the head and have
// list records that the cut and changed copies can be compared with.
std::string savedCharacter()
{
    Sheet s;
    s.characterName = "GEAR"; // a value that reads like a marker does not matter
    addAdvantage(s, "ExtraEdge", "2", false);
    s.gear.append({"2", "Rope"});
    s.weapons.append({"Knife", "Blade"});
    s.skills.append({"Lore", "2", "3", "", "Mental", "", "0", "0"});
    return saveCharacterToBytes(s);
}

// Replaces one line, counted from 0, and keeps its line end: index 6 steps over six line ends and
// overwrites the seventh line, the place of "ATTRIBUTES". The bytes must have CRLF line ends and
// hold at least index + 1 of them.
std::string withLine(std::string bytes, int index, const std::string& line)
{
    std::size_t at = 0;
    for (int i = 0; i < index; ++i)
        at = bytes.find("\r\n", at) + 2;
    const std::size_t end = bytes.find("\r\n", at);
    return bytes.replace(at, end - at, line);
}

// The head is known by five markers at fixed lines, counted from 0: BASIC 0, ATTRIBUTES 6,
// CHARACTERISTICS 12, CREATIONDATA 17, ADVANTAGES 31. What stands between them does not matter, as
// the case with empty lines shows, so each withLine case spoils a single marker.
TEST(LooksLikeCharacterFile, SavedFilesPassAndOthersDoNot)
{
    Sheet fresh;
    const std::string saved = savedCharacter();
    std::string bareLineFeeds = saved;
    // Without the CRs every line keeps its index, so the answer must be the same for LF alone.
    std::erase(bareLineFeeds, '\r');
    const struct {
        const char* name;
        std::string bytes;
        bool looks;
    } cases[] = {
        {"fresh sheet", saveCharacterToBytes(fresh), true},
        {"character with lists", saved, true},
        {"line ends turned into LF", bareLineFeeds, true},
        {"marker lines only",
         crlf({"BASIC",
               "",
               "",
               "",
               "",
               "",
               "ATTRIBUTES",
               "",
               "",
               "",
               "",
               "",
               "CHARACTERISTICS",
               "",
               "",
               "",
               "",
               "CREATIONDATA",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "ADVANTAGES"}),
         true},
        {"empty file", "", false},
        {"weapon catalog", crlf({"Knife", "Blade", "4", "2", "4", "6", "-", "A", "20", "Short blade"}),
         false},
        {"first marker in other letters", withLine(saved, 0, "Basic"), false},
        {"ATTRIBUTES moved", withLine(saved, 6, "3"), false},
        {"CHARACTERISTICS missing", withLine(saved, 12, ""), false},
        {"CREATIONDATA missing", withLine(saved, 17, "CREATION"), false},
        {"ADVANTAGES missing", withLine(saved, 31, "GEAR"), false},
        {"cut short in the head", saved.substr(0, saved.find("CREATIONDATA")), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksLikeCharacterFile(c.bytes), c.looks) << c.name;
}

TEST(LooksLikeCharacterFile, TheSampleAndTheStoredCharactersPassAndTheCatalogsDoNot)
{
    const fs::path examples(FOLIO_EXAMPLES_DIR), characters = fs::path(FOLIO_TEST_DATA_DIR) / "characters";
    for (const fs::path& file : {examples / "Sample.KSF", characters / "empty.KSF", characters / "full.KSF",
                                 characters / "full-lf.KSF"})
        EXPECT_TRUE(looksLikeCharacterFile(slurp(file))) << file;
    for (const char* catalog : {"Advan.dat", "gear.Dat", "Weapon.Dat", "Skills.Dat"})
        EXPECT_FALSE(looksLikeCharacterFile(slurp(examples / catalog))) << catalog;
}

// Each stored character cut after every one of its bytes: a cut in the head leaves no character
// file, a cut after the head and before the "END" line (or inside the advancement lines after it)
// is cut short, and a cut in the line ends after "END" or at the end of the file is not.
TEST(CharacterFileCutShort, EveryCutBeforeTheEndLineIsReportedAndTheWholeFileIsNot)
{
    const fs::path characters = fs::path(FOLIO_TEST_DATA_DIR) / "characters";
    for (const char* name : {"full.KSF", "full-advancement.KSF", "empty.KSF"}) {
        SCOPED_TRACE(name);
        const std::string file = slurp(characters / name);
        const std::size_t end = file.find("\r\nEND\r\n") + 2; // where the "END" line starts
        // Steps over the line end and the ten letters of "ADVANTAGES": a cut right after the last
        // letter already leaves a full head, even without the line end.
        const std::size_t head = file.find("\r\nADVANTAGES\r\n") + 2 + 10;
        ASSERT_GT(head, 10u);
        ASSERT_GT(end, head);
        // "END" and its line end are five bytes; anything after them means that the file has
        // advancement lines.
        const bool advancement = file.size() > end + 5;
        for (std::size_t cut = 0; cut <= file.size(); ++cut) {
            const std::string bytes = file.substr(0, cut);
            // Three cuts around "END" count as whole: after the word, after its CR and after its
            // LF. One byte further into advancement lines the file is short again, until only the
            // last line end is missing. Without such lines every cut from end + 3 on is whole.
            const bool whole = (cut >= end + 3 && (cut <= end + 5 || !advancement)) || cut >= file.size() - 2;
            SCOPED_TRACE("cut after byte " + std::to_string(cut));
            EXPECT_EQ(looksLikeCharacterFile(bytes), cut >= head);
            // A cut inside the head is not called short, because those bytes do not pass as a
            // character file at all.
            EXPECT_EQ(characterFileCutShort(bytes), cut >= head && !whole);
        }
    }
}

// After "END" only a broken-off advancement section counts as cut: "ADVANC" and "Evol" stop inside
// a word, while "NOTES" does not begin that marker and is let through. Bytes without the head give
// false.
TEST(CharacterFileCutShort, WhatFollowsTheEndLine)
{
    const std::string saved = savedCharacter();
    Sheet endSkill;
    endSkill.skills.append({"END", "2", "3", "", "Mental", "", "0", "0"}); // ends the section, as read
    const struct {
        const char* name;
        std::string bytes;
        bool cutShort;
    } cases[] = {
        {"a skill named END", saveCharacterToBytes(endSkill), false},
        {"line ends turned into LF",
         [&] {
             std::string b = saved;
             std::erase(b, '\r');
             return b;
         }(),
         false},
        {"later lines of another kind", saved + "NOTES\r\nsome\r\n", false},
        {"advancement lines", saved + "ADVANCEMENT\r\n4\r\n1\r\nCreation\r\n", false},
        {"advancement mode cut", saved + "ADVANCEMENT\r\n4\r\n1\r\nEvol", true},
        {"advancement marker cut", saved + "ADVANC", true},
        {"not a character file", "Knife\r\nBlade\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(characterFileCutShort(c.bytes), c.cutShort) << c.name;
}

// Only a named entry in one of the four lists counts; the fields, the cash or a gear quantity
// alone do not. The search cannot stop at the first row, since in the last case that row is empty
// and the name stands below it.
TEST(HoldsCharacter, AnyAdvantageGearWeaponOrSkillEntry)
{
    const struct {
        const char* name;
        std::function<void(Sheet&)> change;
        bool holds;
    } cases[] = {
        {"fresh", [](Sheet&) {}, false},
        {"fields only",
         [](Sheet& s) {
             s.characterName = "Vera";
             s.setStartingCash("500");
             s.build.set(3);
         },
         false},
        {"advantage", [](Sheet& s) { s.advantages.push_back("ExtraEdge"); }, true},
        {"gear",
         [](Sheet& s) {
             s.gear.append({"1", "Rope"});
         },
         true},
        {"gear quantity without an item",
         [](Sheet& s) {
             s.gear.append({"1", ""});
         },
         false},
        {"weapon", [](Sheet& s) { s.weapons.append({"Knife"}); }, true},
        {"skill", [](Sheet& s) { s.skills.append({"Lore"}); }, true},
        {"skill below an empty first row", [](Sheet& s) { s.skills.addRow()[0] = "Lore"; }, true},
    };
    // Each case gets a new sheet, so an entry from one change cannot make the next case hold a
    // character.
    for (const auto& c : cases) {
        Sheet s;
        c.change(s);
        EXPECT_EQ(holdsCharacter(s), c.holds) << c.name;
    }
}

void readCatalogs(Catalogs& c)
{
    // Gear records take four lines with the price second, weapon records ten with the cost ninth.
    // The empty strings hold the places of unused lines, so dropping one would shift the costs.
    readCatalogBytes(c.gear, CatalogKind::Gear, crlf({"Rope", "5", "A", "", "Lamp", "12", "A", ""}));
    readCatalogBytes(c.weapons, CatalogKind::Weapons,
                     crlf({"Knife", "Blade", "", "", "", "", "", "A", "20", "",
                           "Pike",  "Blade", "", "", "", "", "", "A", "45", ""}));
}

TEST(RecomputeMoneyAfterAddingLoad, TotalsAgreeWithBothCharactersTables)
{
    Catalogs c;
    readCatalogs(c);
    Sheet s;
    s.setStartingCash("200");
    addGear(s, c, "Rope", false); // 5
    // One Rope was added; raising the quantity by hand leaves the total at 5 until the
    // recalculation gives 2 x 5 = 10.
    s.gear.setCell(0, 1, "2");
    s.weapons.append({"Knife"});
    recalculateMoneyTotals(s, c.gear, c.weapons); // 10 and 20
    ASSERT_EQ(s.gearMoney, "10");

    // The rows of an added file, below the character's own.
    s.gear.append({"1", "Lamp"});
    s.weapons.append({"Pike"});
    // Both tables are added up with the new rows: 10 + 12 = 22 and 20 + 45 = 65, leaving 200 - 22
    // - 65 = 113.
    recomputeMoneyAfterAddingLoad(s, c.gear, c.weapons);
    EXPECT_EQ(s.gearMoney, "22");
    EXPECT_EQ(s.weaponMoney, "65");
    EXPECT_EQ(s.cashRemaining, "113"); // the character's starting cash, less both
    EXPECT_FALSE(s.cashRemainingRed);
}

TEST(RecomputeMoneyAfterAddingLoad, ATotalWhoseCatalogIsNotReadStays)
{
    Sheet s;
    Catalogs c;
    readCatalogBytes(c.gear, CatalogKind::Gear, crlf({"Rope", "5", "A", ""}));
    s.setStartingCash("50");
    s.gear.append({"3", "Rope"});
    s.weapons.append({"Knife"});
    s.weaponMoney = "20"; // no weapon catalog was read
    // The Ropes give 3 x 5 = 15. With no weapon records there is no price for the Knife, so the
    // stored 20 is kept and still taken off the cash: 50 - 15 - 20 = 15.
    recomputeMoneyAfterAddingLoad(s, c.gear, c.weapons);
    EXPECT_EQ(s.gearMoney, "15");
    EXPECT_EQ(s.weaponMoney, "20");
    EXPECT_EQ(s.cashRemaining, "15");
}

} // namespace
