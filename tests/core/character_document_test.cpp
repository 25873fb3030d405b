// The character document: what load (replace or add) and save do to the whole character, its
// file name and its changed mark.
#include "core/base/Errors.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

using namespace folio;
using namespace folio::test;

namespace {

// A saved character with one entry in each list, a price for each and a race of its own.
std::string savedCharacter(const char* name, const char* item)
{
    Sheet s;
    s.characterName = name;
    s.racePriority.set(1); // "Human"
    s.setStartingCash("100");
    s.advantages.push_back("ExtraEdge");
    s.gear.append({"2", item});
    s.weapons.append({"Knife"});
    return saveCharacterToBytes(s);
}

void readPrices(Catalogs& c)
{
    readCatalogBytes(c.gear, CatalogKind::Gear, crlf({"Rope", "5", "A", "", "Lamp", "12", "A", ""}));
    readCatalogBytes(c.weapons, CatalogKind::Weapons,
                     crlf({"Knife", "Blade", "", "", "", "", "", "A", "20", ""}));
}

class CharacterDocumentTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir.path() / name).string(); }
    ScratchDirectory dir;
};

TEST_F(CharacterDocumentTest, ReplacingLoadGivesTheFilesCharacterWithItsRulesAndItsFile)
{
    CharacterDocument document;
    Sheet& s = document.sheet();
    document.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    document.load(path("Bo.KSF"), savedCharacter("Bo", "Lamp"), CharacterDocument::LoadMode::Replace);

    EXPECT_EQ(s.characterName, "Bo");
    EXPECT_EQ(s.advantages, Names{"ExtraEdge"}); // nothing of Ann's character is left
    EXPECT_EQ(dataColumn(s.gear, GearColumn::Item), Names{"Lamp"});
    EXPECT_EQ(s.race, "Human"); // the priority rules ran
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.fileName(), path("Bo.KSF"));
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.isModified());
}

TEST_F(CharacterDocumentTest, ReplacingLoadIntoASheetWithoutACharacterKeepsWhatTheFileDoesNotHold)
{
    CharacterDocument document;
    document.sheet().printerChoice = "2";
    document.sheet().changed();
    document.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    EXPECT_EQ(document.sheet().characterName, "Ann");
    EXPECT_EQ(document.sheet().printerChoice, "2");
}

TEST_F(CharacterDocumentTest, AddingLoadKeepsBothCharactersEntriesPricesThemAndStaysChanged)
{
    Catalogs catalogs;
    readPrices(catalogs);
    CharacterDocument document(catalogs);
    Sheet& s = document.sheet();
    document.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    document.load(path("Bo.KSF"), savedCharacter("Bo", "Lamp"), CharacterDocument::LoadMode::Add);

    EXPECT_EQ(dataColumn(s.gear, GearColumn::Item), (Names{"Rope", "Lamp"}));
    EXPECT_EQ(s.advantages.size(), 2u);
    EXPECT_EQ(s.gearMoney, "34"); // 2 x 5 + 2 x 12
    EXPECT_EQ(s.weaponMoney, "40");
    EXPECT_EQ(s.cashRemaining, "26");
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.fileName(), path("Ann.KSF"));

    // Without catalogs the money used stays as the file's rules read it.
    CharacterDocument unpriced;
    unpriced.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    unpriced.load(path("Bo.KSF"), savedCharacter("Bo", "Lamp"), CharacterDocument::LoadMode::Add);
    EXPECT_EQ(unpriced.sheet().gearMoney, "0");
}

TEST_F(CharacterDocumentTest, SaveAsWritesTheFileAndMakesItTheDocumentsFile)
{
    CharacterDocument document;
    EXPECT_FALSE(document.save()); // a new character has no file yet
    EXPECT_FALSE(document.saveAs(""));
    EXPECT_TRUE(fs::is_empty(dir.path()));

    document.sheet().characterName = "Ann";
    document.sheet().changed();
    ASSERT_TRUE(document.saveAs(path("Ann.KSF")));
    EXPECT_EQ(slurp(path("Ann.KSF")), saveCharacterToBytes(document.sheet()));
    EXPECT_EQ(document.fileName(), path("Ann.KSF"));
    EXPECT_FALSE(document.isModified());

    document.sheet().playerName = "Cyd";
    document.sheet().changed();
    ASSERT_TRUE(document.save());
    EXPECT_EQ(slurp(path("Ann.KSF")), saveCharacterToBytes(document.sheet()));

    document.newCharacter();
    EXPECT_EQ(document.fileName(), "");
}

TEST_F(CharacterDocumentTest, AFailedSaveOrReadChangesNothingAndNamesTheFile)
{
    CharacterDocument document;
    document.saveAs(path("Ann.KSF"));
    document.sheet().characterName = "Ann";
    document.sheet().changed();
    EXPECT_THROW(document.saveAs(path("missing/Ann.KSF")), FileError);
    EXPECT_EQ(document.fileName(), path("Ann.KSF"));
    EXPECT_TRUE(document.isModified());

    try {
        document.readFile(path("Bo.KSF"));
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "File not found: \"" + path("Bo.KSF") + "\"");
    }
}

} // namespace
