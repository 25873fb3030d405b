// Undo, redo, New and the changed mark of the sheet.
#include "core/base/Text.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "core/sheet/Evolution.h"
#include "core/sheet/ListCommands.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace folio;
using namespace folio::test;

namespace {

// Everything a player sees of the sheet, as one text: the character file plus what it leaves out.
std::string seen(const Sheet& s)
{
    std::string out = saveCharacterToBytes(s);
    for (const auto* t : {&s.race, &s.attributePool, &s.skillPool, &s.advantagePool, &s.ironstriderClass,
                          &s.pointsUsed, &s.limitWarning, &s.advantagePointsRemaining, &s.cashRemaining,
                          &s.skillPointsRemaining, &s.advancementUsed, &s.advancementLeft, &s.printerChoice})
        out += "|" + *t;
    for (const auto& m : s.raceModifiers)
        out += "|" + m;
    for (const IntField* f :
         {&s.build, &s.reflexes, &s.intuition, &s.learn, &s.charisma, &s.advancementTotal})
        out += "|" + toText(f->value()) + "/" + toText(f->upper());
    for (bool red : s.priorityRed)
        out += red ? "R" : "-";
    out += s.pointsUsedRed ? "R" : "-";
    out += s.cashRemainingRed ? "R" : "-";
    out += s.mode == Mode::Evolution ? "|evolution" : "|creation";
    out += s.prioritySystem == PrioritySystem::TenPoint ? "|ten" : "|standard";
    return out;
}

// The gear and advantage catalogs that the commands buy from.
const Catalogs& catalogs()
{
    static const auto filled = [] {
        auto c = std::make_unique<Catalogs>();
        readCatalogBytes(c->gear, CatalogKind::Gear,
                         crlf({"Rope", "5", "A", "Ten metres", "Lamp", "12", "A", "Oil"}));
        readCatalogBytes(c->advantages, CatalogKind::Advantages, crlf({"ExtraEdge", "Edge", "2"}));
        return c;
    }();
    return *filled;
}

void addSkillRow(Sheet& s, const std::string& name)
{
    Sheet::Batch batch(s);
    s.skills.append({name, "2", "3", "", "Mental", "", "0", "0"});
    s.recalculateRollModifiers();
    s.recalculateTotals();
}

struct Command {
    const char* name;
    std::function<void(Sheet&)> run;
};

// One command of each kind of change: a field, an integer field with its rules, the list, each
// table, the mode and the priority system.
const Command kCommands[] = {
    {"text field", [](Sheet& s) { s.setStartingCash("300"); }},
    {"name",
     [](Sheet& s) {
         s.characterName = "Vera";
         s.changed();
     }},
    {"priority with its rules", [](Sheet& s) { s.racePriority.set(1); }},
    {"attribute", [](Sheet& s) { s.reflexes.set(3); }},
    {"advantage list", [](Sheet& s) { addAdvantage(s, "ExtraEdge", "2", false); }},
    {"gear table", [](Sheet& s) { addGear(s, catalogs(), "Rope", false); }},
    {"weapon table",
     [](Sheet& s) {
         Sheet::Batch b(s);
         s.weapons.append({"Knife", "Blade"});
         s.changed();
     }},
    {"skill table", [](Sheet& s) { addSkillRow(s, "Lore"); }},
    {"mode", [](Sheet& s) { s.setMode(Mode::Evolution); }},
    {"priority system", [](Sheet& s) { s.tenPointSystemChosen(); }},
};

TEST(History, EveryKindOfChangeIsOneStepThatUndoAndRedoTakeBackExactly)
{
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        Sheet s;
        addSkillRow(s, "Athletics"); // a table that is not the one changed still comes back right
        s.markSaved();
        const std::string before = seen(s);
        command.run(s);
        const std::string after = seen(s);
        ASSERT_NE(before, after);
        EXPECT_TRUE(s.isModified());

        EXPECT_TRUE(s.undo());
        EXPECT_EQ(seen(s), before);
        EXPECT_FALSE(s.isModified());
    }
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        Sheet s;
        command.run(s);
        const std::string after = seen(s);
        s.undo();
        EXPECT_TRUE(s.redo());
        EXPECT_EQ(seen(s), after);
        EXPECT_TRUE(s.isModified());
        EXPECT_FALSE(s.redo());
    }
}

TEST(History, ACommandThatChangesManyThingsIsOneStep)
{
    Sheet s;
    const std::string fresh = seen(s);
    Sheet saved;
    saved.racePriority.set(2);
    saved.build.set(4);
    addAdvantage(saved, "ExtraEdge", "2", false);
    saved.gear.append({"2", "Rope"});
    addSkillRow(saved, "Lore");
    {
        // The Load command: the file, then the rules of its priorities.
        Sheet::Batch batch(s);
        loadCharacterFromBytes(s, saveCharacterToBytes(saved));
        s.racePriorityChanged();
        s.attributePriorityChanged();
    }
    ASSERT_NE(seen(s), fresh);
    EXPECT_TRUE(s.undo());
    EXPECT_EQ(seen(s), fresh);
    EXPECT_FALSE(s.canUndo());
}

TEST(History, ACommandThatChangesNothingIsNoStep)
{
    Sheet s;
    addSkillRow(s, "Lore");
    s.markSaved();
    const Command unchanged[] = {
        {"totals again", [](Sheet& x) { x.recalculateTotals(); }},
        {"roll modifiers rewritten", [](Sheet& x) { x.recalculateRollModifiers(); }},
        {"a field set to its value", [](Sheet& x) { x.setStartingCash("0"); }},
        {"selection",
         [](Sheet& x) {
             x.skills.setCurrent(2, 1);
             x.advantageIndex = 0;
         }},
        {"column titles",
         [](Sheet& x) {
             x.skills.setTitles({"Skill", "Level"});
             x.changed();
         }},
    };
    for (const Command& command : unchanged) {
        SCOPED_TRACE(command.name);
        {
            Sheet::Batch batch(s);
            command.run(s);
        }
        EXPECT_FALSE(s.isModified());
    }
    // The one step is the skill row; the column titles stay when it is undone.
    EXPECT_TRUE(s.undo());
    EXPECT_FALSE(s.canUndo());
    EXPECT_TRUE(s.skills.isEmpty());
    EXPECT_EQ(s.skills.cell(0, 0), "Skill");
}

TEST(History, UndoReachesBackPastASaveAndTheSavedStateIsUnchanged)
{
    Sheet s;
    s.setStartingCash("100");
    s.markSaved();
    s.setStartingCash("200");
    EXPECT_TRUE(s.isModified());

    s.undo(); // back to the saved state
    EXPECT_EQ(s.startingCash, "100");
    EXPECT_FALSE(s.isModified());
    s.undo(); // past the save
    EXPECT_EQ(s.startingCash, "0");
    EXPECT_TRUE(s.isModified());
    s.redo();
    EXPECT_FALSE(s.isModified());

    // A new command drops the redo steps; the saved state is then gone from the history.
    s.undo();
    s.setStartingCash("50");
    EXPECT_FALSE(s.canRedo());
    EXPECT_TRUE(s.isModified());
}

TEST(History, KeepsTheLastTwoHundredSteps)
{
    Sheet s;
    const int steps = static_cast<int>(SheetHistory::kSteps) + 5;
    for (int i = 1; i <= steps; ++i)
        s.setStartingCash(toText(i));
    int undone = 0;
    while (s.undo())
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(SheetHistory::kSteps));
    EXPECT_EQ(s.startingCash, "5");
    EXPECT_TRUE(s.isModified());
    while (s.redo())
        --undone;
    EXPECT_EQ(undone, 0);
    EXPECT_EQ(s.startingCash, toText(steps));
}

TEST(History, UndoPutsBackBoundsAndValuesWithoutRunningRules)
{
    Sheet s;
    addAdvantage(s, "Exceptional Build", "0", true);
    s.applyExceptionalAdvantages();
    s.build.set(7);
    const std::string atSeven = seen(s);
    s.advantages.clear();
    s.applyExceptionalAdvantages(); // the bound falls back to 6, and the value with it
    ASSERT_EQ(s.build.value(), 6);
    s.undo();
    EXPECT_EQ(s.build.upper(), 7);
    EXPECT_EQ(s.build.value(), 7);
    EXPECT_EQ(seen(s), atSeven);
}

TEST(History, AChangeNotYetRecordedIsItsOwnStepBeforeUndo)
{
    Sheet s;
    Sheet::Batch batch(s);
    s.setStartingCash("10");
    EXPECT_TRUE(s.isModified()); // inside the command, before its end
    EXPECT_TRUE(s.undo());
    EXPECT_EQ(s.startingCash, "0");
    EXPECT_TRUE(s.redo());
    EXPECT_EQ(s.startingCash, "10");
}

TEST(History, ObserversHearUndoAndRedo)
{
    Sheet s;
    s.setStartingCash("10");
    int heard = 0;
    s.addObserver([&] { ++heard; });
    s.undo();
    s.redo();
    s.undo();
    s.undo(); // nothing left to undo: no change, no notice
    EXPECT_EQ(heard, 3);
}

TEST(NewCharacter, GivesTheSheetOfAFreshStartKeepingCatalogsAndTitles)
{
    Sheet fresh;
    fresh.skills.setTitles({"Skill", "Level"});
    const std::string freshSheet = seen(fresh);

    Sheet s;
    s.skills.setTitles({"Skill", "Level"});
    s.racePriority.set(0);
    s.tenPointSystemChosen();
    addAdvantage(s, "Exceptional Build", "0", true);
    s.applyExceptionalAdvantages();
    s.build.set(7);
    addGear(s, catalogs(), "Rope", false);
    addSkillRow(s, "Lore");
    s.characterName = "Vera";
    toEvolution(s, 12, 3);
    const std::string character = seen(s);
    const int gearRecords = catalogs().gear.rowCount();

    s.newCharacter();
    EXPECT_EQ(seen(s), freshSheet);
    EXPECT_EQ(s.build.upper(), 6);
    EXPECT_EQ(s.advantageIndex, -1);
    EXPECT_EQ(catalogs().gear.rowCount(), gearRecords);
    EXPECT_EQ(s.skills.cell(1, 0), "Level");
    EXPECT_FALSE(s.isModified());
    EXPECT_FALSE(holdsCharacter(s));

    // New is a step: undo brings the character back.
    EXPECT_TRUE(s.undo());
    EXPECT_EQ(seen(s), character);
    EXPECT_TRUE(s.isModified());
}

} // namespace
