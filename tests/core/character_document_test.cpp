// The character document: what load (replace or add) and save do to the whole character, its
// file name and its changed mark.
#include "core/base/Errors.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/packages/Packages.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"

#include "CoreTestSupport.h"
#include "FaultyFileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

using namespace folio;
using namespace folio::test;

namespace {

// A saved character with one entry in each list, a price for each and a race of its own.
std::string savedCharacter(const char* name, const char* item)
{
    Sheet s;
    s.characterName = name;
    // The race name itself is not set here, so a test that later reads "Human" from a loaded sheet
    // knows the rules derived it from this priority.
    s.racePriority.set(1); // "Human"
    s.setStartingCash("100");
    s.advantages.push_back("ExtraEdge");
    // A gear row starts with the quantity and then the item, so this is two of the item, while the
    // weapon row below holds just a name and counts as one.
    s.gear.append({"2", item});
    s.weapons.append({"Knife"});
    return saveCharacterToBytes(s);
}

// Gear records have four fields with the price second, weapon records ten with the price ninth.
// That makes Rope 5, Lamp 12 and Knife 20, the numbers the money checks rest on.
void readPrices(Catalogs& c)
{
    readCatalogBytes(c.gear, CatalogKind::Gear, crlf({"Rope", "5", "A", "", "Lamp", "12", "A", ""}));
    readCatalogBytes(c.weapons, CatalogKind::Weapons,
                     crlf({"Knife", "Blade", "", "", "", "", "", "A", "20", ""}));
}

class CharacterDocumentTest : public ::testing::Test {
protected:
    // Builds a name inside the scratch directory without creating anything there. Tests that hand
    // bytes straight to load can therefore name files that were never written.
    std::string path(const char* name) const { return (dir.path() / name).string(); }
    ScratchDirectory dir;
};

TEST_F(CharacterDocumentTest, ReplacingLoadGivesTheFilesCharacterWithItsRulesAndItsFile)
{
    CharacterDocument document;
    Sheet& s = document.sheet();
    // The name and the content are passed separately: load takes the bytes as given and remembers
    // the path as the document's file.
    document.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    document.load(path("Bo.KSF"), savedCharacter("Bo", "Lamp"), CharacterDocument::LoadMode::Replace);

    EXPECT_EQ(s.characterName, "Bo");
    EXPECT_EQ(s.advantages, Names{"ExtraEdge"}); // nothing of Ann's character is left
    EXPECT_EQ(dataColumn(s.gear, GearColumn::Item), Names{"Lamp"});
    EXPECT_EQ(s.race, "Human"); // the priority rules ran
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.fileName(), path("Bo.KSF"));
    // A replacing load can be undone like an edit. The sheet then no longer holds what was loaded
    // from Bo's file, so the document must count as changed.
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.isModified());
}

TEST_F(CharacterDocumentTest, ReplacingLoadIntoASheetWithoutACharacterKeepsWhatTheFileDoesNotHold)
{
    CharacterDocument document;
    // A setting is entered but no character. The file does not hold this value, so a replacing
    // load that reset the whole sheet first would lose the "2".
    document.sheet().printerChoice = "2";
    document.sheet().changed();
    document.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    EXPECT_EQ(document.sheet().characterName, "Ann");
    EXPECT_EQ(document.sheet().printerChoice, "2");
}

TEST_F(CharacterDocumentTest, AddingLoadKeepsBothCharactersEntriesPricesThemAndIsOneStep)
{
    Catalogs catalogs;
    readPrices(catalogs);
    CharacterDocument document(catalogs);
    Sheet& s = document.sheet();
    document.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    // The bytes of the saved form stand for the whole character, so one comparison after the undo
    // shows whether anything of the added file was left behind.
    const std::string ann = saveCharacterToBytes(s);
    document.load(path("Bo.KSF"), savedCharacter("Bo", "Lamp"), CharacterDocument::LoadMode::Add);

    EXPECT_EQ(s.characterName, "Ann");
    EXPECT_EQ(dataColumn(s.gear, GearColumn::Item), (Names{"Rope", "Lamp"}));
    EXPECT_EQ(s.advantages.size(), 2u);
    EXPECT_EQ(s.gearMoney, "34"); // 2 x 5 + 2 x 12
    // Both characters bring one Knife at 20, and the two are priced separately: 20 + 20.
    EXPECT_EQ(s.weaponMoney, "40");
    // Ann's starting cash of 100 less 34 for gear and 40 for weapons. Bo's own 100 must not be
    // added, which would give 126.
    EXPECT_EQ(s.cashRemaining, "26");
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.fileName(), path("Ann.KSF"));

    // A single undo has to take back the entries of each list and the money together, and with
    // them the changed mark, because the sheet is again what Ann's file gave.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(saveCharacterToBytes(s), ann);
    EXPECT_FALSE(document.isModified());

    // Without catalogs the money used stays as the character had it.
    CharacterDocument unpriced;
    unpriced.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    // A marker value put in by hand. With no prices to look up, a recalculation after the add
    // could only replace it with a wrong sum, so it must come through untouched.
    unpriced.sheet().gearMoney = "10";
    unpriced.load(path("Bo.KSF"), savedCharacter("Bo", "Lamp"), CharacterDocument::LoadMode::Add);
    EXPECT_EQ(unpriced.sheet().gearMoney, "10");
}

// Every single value of the sheet, with the control that shows it; an integer field with its
// upper bound, which an Exceptional advantage lifts.
Names fieldTexts(const Sheet& s)
{
    Names out;
    // The visitor is called with fields of different types, so the branch is chosen at compile
    // time: integer fields give value and bound, strings themselves, and the remaining types are
    // written as a number.
    Sheet::forEachField(s, [&](const auto& field, const char* control) {
        using Field = std::decay_t<decltype(field)>;
        std::string text;
        if constexpr (std::is_same_v<Field, IntField>)
            text = std::to_string(field.value()) + " up to " + std::to_string(field.upper());
        else if constexpr (std::is_same_v<Field, std::string>)
            text = field;
        else
            text = std::to_string(static_cast<int>(field));
        // The control's name goes in front so that a failed comparison tells which field differs,
        // not just two values.
        out.push_back(std::string(control) + ": " + text);
    });
    return out;
}

// The gear is deliberately usable out of order here, since reading a catalog sorts it by name.
// Skill records have three fields, against four for gear and ten for weapons.
void readShop(Catalogs& c)
{
    readCatalogBytes(c.gear, CatalogKind::Gear,
                     crlf({"Canteen", "4", "A", "", "Rope", "5", "A", "", "Lamp", "12", "A", ""}));
    readCatalogBytes(c.weapons, CatalogKind::Weapons,
                     crlf({"Knife", "Blade", "", "", "", "", "", "A", "20", "",
                           "Pike",  "Blade", "", "", "", "", "", "A", "45", ""}));
    readCatalogBytes(c.skills, CatalogKind::Skills,
                     crlf({"Small Arms", "Guns", "Physical", "Medtech", "First aid", "Mental"}));
}

using Purchases = std::function<void(Sheet&, const Catalogs&)>;

void buyWeapon(Sheet& s, const Catalogs& c, const char* name)
{
    // The result of firstRow is used as a row index without a check, so the name must be one that
    // readShop put into the catalog.
    addWeapon(s, c, c.weapons.row(c.firstRow(CatalogKind::Weapons, name)), false);
}

// Adds the header, then two skills at different ratings, and recalculates the totals once when the
// rows are in place. Both the file's sheet and the expected sheet go through this same order.
void buyPackage(Sheet& s, const Catalogs& c)
{
    appendPackageHeader(s, "+Clan Warrior Package", "9");
    addPackageSkill(s, c.skills, "Small Arms", 2);
    addPackageSkill(s, c.skills, "Medtech", 1);
    s.recalculateTotals();
}

// The character the file is added to: single values that differ from the file's.
void ann(Sheet& s)
{
    s.characterName = "Ann";
    s.playerName = "Dee";
    // Bo has 4 here and 900 in cash against Ann's 300. The expected sheet never receives Bo's
    // values, so one taken over from the file shows up as a differing field.
    s.intuition.set(2);
    s.setStartingCash("300");
    s.advancementTotal.set(30);
    s.changed();
}

// The character in the file: other names, priorities that clash, other attributes, cash and Edge.
void bo(Sheet& s)
{
    s.characterName = "Bo";
    s.playerName = "Eli";
    s.racePriority.set(1);
    s.build.set(5);
    s.intuition.set(4);
    s.setStartingCash("900");
    // The expected sheet is never given this 4. Edge after an add must follow from Ann's sheet and
    // the advantages bought on it, not from the number stored in the file.
    s.edge = "4";
    s.changed();
}

// Each case builds its result twice: once by adding a saved file to Ann, once by repeating the
// file's purchases on a second Ann. The purchase functions thus define the right answer, and a
// change to their rules needs no new numbers here.
TEST_F(CharacterDocumentTest, AddingLoadGivesWhatBuyingTheFilesEntriesOneByOneGives)
{
    Catalogs catalogs;
    readShop(catalogs);
    const Purchases nothing = [](Sheet&, const Catalogs&) {};
    const struct {
        const char* name;
        Purchases open; // what the character bought
        Purchases file; // what the file's character bought, bought once more
    } cases[] = {
        {"advantages, ExtraEdge and an Exceptional one among them",
         [](Sheet& s, const Catalogs&) {
             addAdvantage(s, "Toughness", "1", false);
             addAdvantage(s, "ExtraEdge", "1", false);
         },
         [](Sheet& s, const Catalogs&) {
             addAdvantage(s, "ExtraEdge", "1", false);
             // Lifts an upper bound, which fieldTexts writes beside the value. An add that copied
             // the advantage's row without its effect would fail on that field.
             addAdvantage(s, "Exceptional Build", "2", false);
             addAdvantage(s, "Toughness", "1", false);
         }},
        {"skills, a package's rows and one the character has among them",
         [](Sheet& s, const Catalogs&) {
             // In these learned rows the third value is the sum of 1 up to the second: rating 2
             // goes with 3, rating 3 with 6 and rating 1 with 1.
             learnSkill(s, {"Lore", 2, "3", "Mental", "Old tales"});
             learnSkill(s, {"Gunnery", 1, "1", "Physical", ""});
         },
         [](Sheet& s, const Catalogs& c) {
             buyPackage(s, c);
             // Ann already has Lore at 2. What a second Lore does to her list is left to
             // learnSkill, and the add has to end with the same rows.
             learnSkill(s, {"Lore", 1, "1", "Mental", "Old tales"});
             learnSkill(s, {"Climbing", 3, "6", "Athletic", ""});
         }},
        {"the same gear item in both, in other letters",
         [](Sheet& s, const Catalogs& c) {
             for (const char* item : {"Canteen", "Canteen", "Canteen", "Rope"})
                 addGear(s, c, item, false);
         },
         [](Sheet& s, const Catalogs& c) {
             // Ann holds three Canteens, and the file brings two more in capitals with a Lamp
             // bought in between. Quantity, spelling and row order must come out as addGear leaves
             // them.
             for (const char* item : {"CANTEEN", "Lamp", "CANTEEN"})
                 addGear(s, c, item, false);
         }},
        {"weapons, one the character has among them",
         [](Sheet& s, const Catalogs& c) { buyWeapon(s, c, "Knife"); },
         [](Sheet& s, const Catalogs& c) {
             buyWeapon(s, c, "Knife");
             buyWeapon(s, c, "Pike");
         }},
        {"everything, into a character with an advantage only",
         [](Sheet& s, const Catalogs&) { addAdvantage(s, "Toughness", "1", false); },
         [](Sheet& s, const Catalogs& c) {
             addAdvantage(s, "ExtraEdge", "1", false);
             addGear(s, c, "Lamp", false);
             addGear(s, c, "Lamp", false);
             buyWeapon(s, c, "Pike");
             buyPackage(s, c);
             learnSkill(s, {"Lore", 2, "3", "Mental", ""});
         }},
        {"a file without entries",
         [](Sheet& s, const Catalogs& c) {
             // The file still carries Bo's clashing single values, so this case shows that an add
             // with nothing to append leaves Ann's fields alone.
             addAdvantage(s, "ExtraEdge", "1", false);
             addGear(s, c, "Rope", false);
             learnSkill(s, {"Lore", 2, "3", "Mental", ""});
         },
         nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet other;
        bo(other);
        c.file(other, catalogs);
        const std::string file = saveCharacterToBytes(other);

        // A fresh document for each case, so no entries or undo steps carry over from the one
        // before.
        CharacterDocument document(catalogs);
        Sheet& s = document.sheet();
        ann(s);
        c.open(s, catalogs);
        Sheet bought;
        ann(bought);
        c.open(bought, catalogs);
        // Ann's own purchases come first and the file's after them. The rows are compared in
        // order, so swapping these two calls would change the expected lists.
        c.file(bought, catalogs);

        document.load(path("Bo.KSF"), file, CharacterDocument::LoadMode::Add);
        const Names fields = fieldTexts(s), boughtFields = fieldTexts(bought);
        // The loop below uses one index for both lists, so a difference in length has to stop the
        // test first.
        ASSERT_EQ(fields.size(), boughtFields.size());
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i], boughtFields[i]);
        EXPECT_EQ(s.advantages, bought.advantages);
        EXPECT_EQ(s.gear.rows(), bought.gear.rows());
        EXPECT_EQ(s.weapons.rows(), bought.weapons.rows());
        EXPECT_EQ(s.skills.rows(), bought.skills.rows());
    }
}

TEST_F(CharacterDocumentTest, AnAddingLoadWhoseFileCannotBeReadChangesNothing)
{
    CharacterDocument document;
    document.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    const std::string ann = saveCharacterToBytes(document.sheet());
    // The file really exists on disk, so the error can come only from the failing file system and
    // not from a missing file.
    put(path("Bo.KSF"), savedCharacter("Bo", "Lamp"));
    FaultyFileSystem failing;
    failing.failAt = 0;
    failing.error = EIO;
    // Put in place after the first load and the snapshot, so the injected error meets nothing but
    // the read of Bo's file.
    document.setFileSystem(&failing);

    EXPECT_THROW(
        document.load(path("Bo.KSF"), document.readFile(path("Bo.KSF")), CharacterDocument::LoadMode::Add),
        FileError);
    // The read is an argument of load, so it throws before load is entered, and the sheet, the
    // mark and the name must be as Ann's load left them.
    EXPECT_EQ(saveCharacterToBytes(document.sheet()), ann);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.fileName(), path("Ann.KSF"));
}

TEST_F(CharacterDocumentTest, SaveAsWritesTheFileAndMakesItTheDocumentsFile)
{
    CharacterDocument document;
    EXPECT_FALSE(document.save()); // a new character has no file yet
    EXPECT_FALSE(document.saveAs(""));
    // Both refused saves must leave no trace, not even an empty or temporary file.
    EXPECT_TRUE(fs::is_empty(dir.path()));

    document.sheet().characterName = "Ann";
    document.sheet().changed();
    ASSERT_TRUE(document.saveAs(path("Ann.KSF")));
    EXPECT_EQ(slurp(path("Ann.KSF")), saveCharacterToBytes(document.sheet()));
    EXPECT_EQ(document.fileName(), path("Ann.KSF"));
    EXPECT_FALSE(document.isModified());

    document.sheet().playerName = "Cyd";
    document.sheet().changed();
    // Called without a path, this has to write to the file that saveAs made the document's own,
    // which the comparison below confirms.
    ASSERT_TRUE(document.save());
    EXPECT_EQ(slurp(path("Ann.KSF")), saveCharacterToBytes(document.sheet()));

    document.newCharacter();
    EXPECT_EQ(document.fileName(), "");
}

// Before a save over its own file, the document can tell whether another program changed that
// file since it was loaded or saved here: by its content, so that a file touched or written with
// the same bytes counts as unchanged.
TEST_F(CharacterDocumentTest, AFileChangedByAnotherProgramIsToldApartByItsContent)
{
    const std::string hero = path("Hero.KSF");
    const std::string saved = savedCharacter("Ann", "Rope");
    put(hero, saved);
    const struct {
        const char* what;
        std::function<void()> outside; // what another program does to the file meanwhile
        bool changed;
    } cases[] = {
        {"nothing", [] {}, false},
        {"the same bytes written again", [&] { put(hero, saved); }, false},
        {"its time touched", [&] { fs::last_write_time(hero, fs::file_time_type::clock::now()); }, false},
        {"another character written", [&] { put(hero, savedCharacter("Bea", "Lamp")); }, true},
        {"one byte more", [&] { put(hero, saved + " "); }, true},
        {"emptied", [&] { put(hero, ""); }, true},
        {"removed", [&] { fs::remove(hero); }, false}, // a save loses nothing there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have rewritten, emptied or removed the file, so each one starts from
        // the same bytes again.
        put(hero, saved);
        CharacterDocument doc;
        doc.load(hero, doc.readFile(hero), CharacterDocument::LoadMode::Replace);
        EXPECT_FALSE(doc.fileChangedOutside());
        c.outside();
        EXPECT_EQ(doc.fileChangedOutside(), c.changed);
        // A save here makes the file the document's own again.
        ASSERT_TRUE(doc.save());
        EXPECT_FALSE(doc.fileChangedOutside());
    }
    // Without a file there is nothing to compare; New lets go of the file.
    CharacterDocument doc;
    EXPECT_FALSE(doc.fileChangedOutside());
    doc.load(hero, doc.readFile(hero), CharacterDocument::LoadMode::Replace);
    doc.newCharacter();
    // With the file still attached this would count as a change, as in the cases above; after
    // newCharacter it must not.
    put(hero, "changed elsewhere");
    EXPECT_FALSE(doc.fileChangedOutside());
}

TEST_F(CharacterDocumentTest, AFailedSaveOrReadChangesNothingAndNamesTheFile)
{
    CharacterDocument document;
    // Gives the document a file name and a clean mark to start from, so the failed save below has
    // something it could wrongly change.
    document.saveAs(path("Ann.KSF"));
    document.sheet().characterName = "Ann";
    document.sheet().changed();
    // The directory "missing" was never created, so the write fails. The name must stay that of
    // the last good save, and the unsaved edit must stay marked.
    EXPECT_THROW(document.saveAs(path("missing/Ann.KSF")), FileError);
    EXPECT_EQ(document.fileName(), path("Ann.KSF"));
    EXPECT_TRUE(document.isModified());

    try {
        document.readFile(path("Bo.KSF"));
        // Reached only if no exception came. The try block is used in place of EXPECT_THROW
        // because the message has to be compared too.
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "File not found: \"" + path("Bo.KSF") + "\"");
    }
}

// A character file larger than kMaxCharacterBytes is not read: the message names the file and
// its size, and the sheet stays as it was. A file of exactly the limit is read.
TEST_F(CharacterDocumentTest, OnlyACharacterFileWithinTheLimitIsRead)
{
    CharacterDocument document;
    document.load(path("Ann.KSF"), savedCharacter("Ann", "Rope"), CharacterDocument::LoadMode::Replace);
    const std::string ann = saveCharacterToBytes(document.sheet());
    put(path("Huge.KSF"), savedCharacter("Bo", "Lamp"));
    // Growing the file fills it with zero bytes, so it still begins with a valid character and its
    // size is the one reason to refuse it. The limit is 16 x 1024 x 1024 = 16777216 bytes, and one
    // more gives the number in the message.
    fs::resize_file(path("Huge.KSF"), kMaxCharacterBytes + 1);
    const std::string message = "The character file " + path("Huge.KSF") +
                                " holds 16777217 bytes, more than a character file may hold (16 MiB)";
    const struct {
        const char* name;
        std::function<void()> read;
    } reads[] = {
        {"document", [&] { document.readFile(path("Huge.KSF")); }},
        {"reader", [&] { readCharacterBytes(document.fileSystem(), path("Huge.KSF")); }},
        {"into a sheet", [&] { readCharacterFile(document.sheet(), path("Huge.KSF")); }},
    };
    // The three ways in must give the same message, so the limit cannot depend on which of them a
    // caller uses.
    for (const auto& r : reads) {
        SCOPED_TRACE(r.name);
        try {
            r.read();
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_EQ(saveCharacterToBytes(document.sheet()), ann);
        EXPECT_FALSE(document.isModified());
    }

    // One byte shorter than before, exactly at the limit. The bytes are read but not loaded into
    // the sheet, so the zeros at the end do not matter.
    fs::resize_file(path("Huge.KSF"), kMaxCharacterBytes);
    EXPECT_EQ(document.readFile(path("Huge.KSF")).size(), kMaxCharacterBytes);
}

} // namespace
