// Undo, redo, New and the changed mark of the sheet.
#include "core/base/Text.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "core/sheet/Evolution.h"
#include "core/sheet/ListCommands.h"
#include "core/sheet/Sheet.h"
#include "core/sheet/SheetTables.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// ---- The steps of a large sheet ----

// Everything the sheet holds: what a player sees and every cell of every table, title rows
// included, with the tables' row counts.
std::string exact(const Sheet& s)
{
    std::string out = seen(s);
    for (const Grid* table : {&s.weapons, &s.skills, &s.gear}) {
        out += "|table " + toText(table->rowCount());
        for (int r = 0; r < table->rowCount(); ++r) {
            out += "\n";
            for (const auto& cell : table->row(r))
                out += cell + ";";
        }
    }
    for (const auto& a : s.advantages)
        out += "|" + a;
    return out;
}

// A sheet with `rows` rows in each table, every row different.
void fillSheet(Sheet& s, int rows)
{
    Sheet::Batch batch(s);
    s.weapons.setTitles({"Weapon", "Skill"});
    s.skills.setTitles({"Skill", "Level"});
    s.gear.setTitles({"Qty", "Item"});
    static const char* const classes[] = {"Athletic", "Physical", "Mental", "Social"};
    for (int r = 0; r < rows; ++r) {
        const std::string n = toText(r);
        s.weapons.append({"Weapon " + n, "Blade", "4", "2", "4", "6", "-", "1/A", toText(10 + r), ""});
        s.skills.append({"Skill " + n, toText(r % 6), "2", "", classes[r % 4], "Desc " + n, "0", "0"});
        s.gear.append({toText(1 + r % 3), "Gear " + n});
    }
    s.recalculateRollModifiers();
    s.recalculateTotals();
}

// Writes a table's data rows anew, row by row.
void writeRows(Grid& table, const std::vector<Grid::Row>& rows)
{
    table.clearData();
    for (const auto& row : rows)
        table.append(row);
}

std::vector<Grid::Row> dataRows(const Grid& table)
{
    return {table.rows().begin() + table.firstDataRow(), table.rows().end()};
}

const std::string kLongText(300, 'x');

// Changes of the tables that a step keeps in its different ways, each one command. Each can follow
// any other on a sheet of 12 rows a table.
const Command kTableChanges[] = {
    {"one cell of a large table", [](Sheet& s) { s.skills.setCell(SkillColumn::Description, 7, "Changed"); }},
    {"cells far apart, one emptied and one given a long text",
     [](Sheet& s) {
         s.weapons.setCell(WeaponColumn::Description, 1, kLongText);
         s.weapons.setCell(WeaponColumn::Skill, s.weapons.rowCount() - 1, "");
         s.weapons.setCell(WeaponColumn::Cost, 4, "99");
     }},
    {"rows added in the middle",
     [](Sheet& s) {
         s.gear.insertRow(5);
         s.gear.insertRow(5);
         s.gear.row(5) = {"7", "Lamp"};
         s.gear.row(6) = {"1", "Rope"};
     }},
    {"a row repeated next to itself",
     [](Sheet& s) {
         s.gear.insertRow(3);
         s.gear.row(3) = s.gear.row(4);
     }},
    {"the last rows removed", [](Sheet& s) { s.weapons.setRowCount(s.weapons.rowCount() - 3); }},
    {"the first row removed", [](Sheet& s) { s.skills.removeRow(1); }},
    {"rows added at the end and the first row changed",
     [](Sheet& s) {
         s.gear.setCell(GearColumn::Quantity, 1, "5");
         s.gear.append({"2", "Tent"});
         s.gear.append({"3", "Boots"});
     }},
    {"two rows swapped",
     [](Sheet& s) { std::swap(s.skills.rows()[2], s.skills.rows()[s.skills.rowCount() - 2]); }},
    {"a whole table replaced by fewer rows",
     [](Sheet& s) {
         writeRows(s.weapons, {{"Axe", "Blade", "6"}, {"Bow", "Ranged", "3"}, {"Net", "Thrown", "0"}});
         for (auto& row : s.weapons.rows())
             row.resize(WeaponColumn::Count);
     }},
    {"a table emptied", [](Sheet& s) { s.gear.clearData(); }},
    {"a table filled again",
     [](Sheet& s) {
         std::vector<Grid::Row> rows;
         for (int r = 0; r < 12; ++r)
             rows.push_back({toText(r), "Gear " + toText(r)});
         writeRows(s.gear, rows);
     }},
    {"every row written again, one cell changed, and a field",
     [](Sheet& s) {
         auto rows = dataRows(s.skills);
         rows[3][SkillColumn::Level] = "5";
         writeRows(s.skills, rows);
         s.characterName = "Mira";
     }},
    {"only single values and the list",
     [](Sheet& s) {
         s.setStartingCash("750");
         s.build.set(4);
         s.advantages.push_back("Lucky");
     }},
};

// A table change as one command.
void run(Sheet& s, const Command& change)
{
    Sheet::Batch batch(s);
    change.run(s);
    s.changed();
}

// The current cells on the last rows, where undo and redo may take rows away.
void selectLastRows(Sheet& s)
{
    for (Grid* table : {&s.weapons, &s.skills, &s.gear})
        table->setCurrent(1, table->rowCount() - 1);
}

void expectCurrentCellsInTheTables(const Sheet& s)
{
    for (const Grid* table : {&s.weapons, &s.skills, &s.gear}) {
        EXPECT_GE(table->currentRow(), table->firstDataRow());
        EXPECT_LT(table->currentRow(), table->rowCount());
    }
}

TEST(History, EachKindOfTableChangeComesBackExactlyThroughUndoAndRedo)
{
    for (const Command& change : kTableChanges) {
        SCOPED_TRACE(change.name);
        Sheet s;
        fillSheet(s, 12);
        s.markSaved();
        const std::string before = exact(s);
        run(s, change);
        const std::string after = exact(s);
        ASSERT_NE(after, before);

        // Twice back and forth: the step swaps its values each time.
        for (int round = 0; round < 2; ++round) {
            selectLastRows(s);
            EXPECT_TRUE(s.undo());
            EXPECT_EQ(exact(s), before);
            EXPECT_FALSE(s.isModified());
            expectCurrentCellsInTheTables(s);
            selectLastRows(s);
            EXPECT_TRUE(s.redo());
            EXPECT_EQ(exact(s), after);
            EXPECT_TRUE(s.isModified());
            expectCurrentCellsInTheTables(s);
        }
    }
}

TEST(History, AChainOfStepsGoesBackAndForthStateByState)
{
    // Each step follows the one before, so a step's rows and cells are where the step before left
    // them.
    Sheet s;
    fillSheet(s, 12);
    std::vector<std::string> states{exact(s)};
    for (const Command& change : kTableChanges) {
        run(s, change);
        ASSERT_NE(exact(s), states.back()) << change.name;
        states.push_back(exact(s));
    }
    for (const Command& command : kCommands) {
        command.run(s);
        ASSERT_NE(exact(s), states.back()) << command.name;
        states.push_back(exact(s));
    }
    for (std::size_t state = states.size() - 1; state > 0; --state) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(s.undo());
        EXPECT_EQ(exact(s), states[state - 1]);
    }
    for (std::size_t state = 1; state < states.size(); ++state) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(s.redo());
        EXPECT_EQ(exact(s), states[state]);
    }
    EXPECT_FALSE(s.redo());
}

TEST(History, ATableChangeNotYetRecordedIsItsOwnStepBeforeUndo)
{
    Sheet s;
    fillSheet(s, 12);
    s.markSaved();
    const std::string before = exact(s);
    Sheet::Batch batch(s);
    s.skills.removeRow(4);
    EXPECT_TRUE(s.isModified());
    const std::string after = exact(s);
    EXPECT_TRUE(s.undo());
    EXPECT_EQ(exact(s), before);
    EXPECT_FALSE(s.isModified());
    EXPECT_TRUE(s.redo());
    EXPECT_EQ(exact(s), after);
}

TEST(History, UndoPutsBackTheAdvantageSelection)
{
    Sheet s;
    addAdvantage(s, "ExtraEdge", "2", false);
    addAdvantage(s, "Lucky", "1", false);
    {
        // The selection is the one at the end of a command.
        Sheet::Batch select(s);
        s.advantageIndex = 1;
    }
    clearAdvantages(s);
    ASSERT_EQ(s.advantageIndex, -1);
    EXPECT_TRUE(s.undo());
    EXPECT_EQ(s.advantages.size(), 2u);
    EXPECT_EQ(s.advantageIndex, 1);
}

TEST(History, TheSavedMarkFollowsTheStepsThatAreKept)
{
    // Step i sets the starting cash to i and writes i into a gear row; after the last step undo
    // reaches back to the state of step 5. Going back to it and forward again, the sheet is
    // unchanged exactly in the saved state, and nowhere once that state has been dropped.
    constexpr int kLast = static_cast<int>(SheetHistory::kSteps) + 5;
    const struct {
        int saved;
        std::vector<int> unchanged; // the states met unchanged, in order
    } cases[] = {{3, {}}, {5, {5}}, {10, {10, 10}}, {kLast, {kLast, kLast}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        Sheet s;
        fillSheet(s, 12);
        for (int i = 1; i <= kLast; ++i) {
            Sheet::Batch batch(s);
            s.setStartingCash(toText(i));
            s.gear.setCell(GearColumn::Quantity, 1 + i % 12, toText(i));
            s.changed();
            if (i == c.saved)
                s.markSaved();
        }
        const auto unchangedAt = [&] { return s.isModified() ? -1 : toIntLenient(s.startingCash); };
        std::vector<int> unchanged;
        if (unchangedAt() >= 0)
            unchanged.push_back(unchangedAt());
        while (s.undo())
            if (unchangedAt() >= 0)
                unchanged.push_back(unchangedAt());
        EXPECT_EQ(s.startingCash, "5");
        while (s.redo())
            if (unchangedAt() >= 0)
                unchanged.push_back(unchangedAt());
        EXPECT_EQ(s.startingCash, toText(kLast));
        EXPECT_EQ(unchanged, c.unchanged);
    }
}

// Keys typed into a field, as the main window types them: one command a key.
void type(Sheet& s, std::string& field, const std::string& text)
{
    for (std::size_t n = 1; n <= text.size(); ++n) {
        s.typingInto(field);
        field = text.substr(0, n);
        s.changed();
    }
}

TEST(History, KeysTypedIntoOneFieldBetweenTwoCommandsAreOneStep)
{
    struct Case {
        const char* what;
        std::function<void(Sheet&)> commands;
        int steps; // undo steps back to the fresh sheet
    };
    const Case cases[] = {
        {"a name typed", [](Sheet& s) { type(s, s.characterName, "Kestra Vahn"); }, 1},
        {"a name, then the player's name",
         [](Sheet& s) {
             type(s, s.characterName, "Kestra");
             type(s, s.playerName, "Tess");
         },
         2},
        {"typing on after another command",
         [](Sheet& s) {
             type(s, s.characterName, "Kes");
             s.build.set(5);
             s.changed();
             type(s, s.characterName, "Kestra");
         },
         3},
        {"typing on after an undo and redo",
         [](Sheet& s) {
             type(s, s.characterName, "Kes");
             s.undo();
             s.redo();
             type(s, s.characterName, "Kestra");
         },
         2},
        {"the starting cash typed",
         [](Sheet& s) {
             for (const char* cash : {"1", "15", "150"}) {
                 s.typingInto(s.startingCash);
                 s.setStartingCash(cash);
             }
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        const std::string fresh = seen(s);
        c.commands(s);
        const std::string typed = seen(s);
        for (int i = 0; i < c.steps; ++i)
            EXPECT_TRUE(s.undo()) << "step " << i;
        EXPECT_EQ(seen(s), fresh);
        EXPECT_FALSE(s.undo());
        while (s.redo()) {}
        EXPECT_EQ(seen(s), typed);
    }
}

TEST(History, TypingAfterASaveIsAStepOfItsOwnSoThatUndoFindsTheSavedState)
{
    Sheet s;
    type(s, s.characterName, "Kes");
    s.markSaved();
    type(s, s.characterName, "Kestra");
    EXPECT_TRUE(s.isModified());
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.characterName, "Kes");
    EXPECT_FALSE(s.isModified());
}

TEST(History, ThePrinterChoiceIsAStepButNoChangeOfTheCharacter)
{
    // The file does not keep the printer choice: choosing a printer leaves the sheet unchanged.
    Sheet s;
    s.printerChoice = "1";
    EXPECT_FALSE(s.isModified()); // not recorded yet
    s.changed();
    EXPECT_FALSE(s.isModified());
    type(s, s.characterName, "Kes");
    EXPECT_TRUE(s.isModified());
    ASSERT_TRUE(s.undo());
    EXPECT_FALSE(s.isModified());
    ASSERT_TRUE(s.undo()); // the choice comes back all the same
    EXPECT_EQ(s.printerChoice, "0");
    EXPECT_FALSE(s.isModified());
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

    // New is a step: undo brings the character back, but not the steps that led to it.
    EXPECT_TRUE(s.undo());
    EXPECT_EQ(seen(s), character);
    EXPECT_TRUE(s.isModified());
    EXPECT_FALSE(s.undo());
}

// Steps of a text of `size` bytes each, told apart by their first letter.
void setLongNames(Sheet& s, int steps, std::size_t size)
{
    for (int i = 0; i < steps; ++i) {
        s.characterName = std::string(size, static_cast<char>('a' + i));
        s.changed();
    }
}

// The steps hold at most the byte bound together, the oldest going first; undo and redo still
// lead through what remains state by state.
TEST(History, TheStepsHoldAtMostTheByteBoundAndTheOldestGoFirst)
{
    constexpr std::size_t kStepSize = SheetHistory::kBytes / 8;
    Sheet s;
    setLongNames(s, 12, kStepSize);
    EXPECT_LE(s.history().bytes(), SheetHistory::kBytes);
    int undone = 0;
    while (s.undo()) {
        ++undone;
        ASSERT_EQ(s.characterName, std::string(kStepSize, static_cast<char>('a' + 11 - undone)));
        EXPECT_LE(s.history().bytes(), SheetHistory::kBytes);
    }
    // Each step holds the name before it: seven of them fit, and the first steps are gone.
    EXPECT_EQ(undone, 7);
    EXPECT_TRUE(s.isModified());
    while (s.redo())
        --undone;
    EXPECT_EQ(undone, 0);
    EXPECT_EQ(s.characterName, std::string(kStepSize, 'l'));

    // A step larger than the bound by itself is not kept at all.
    setLongNames(s, 2, SheetHistory::kBytes + 1);
    EXPECT_EQ(s.history().bytes(), 0u);
    EXPECT_FALSE(s.undo());
    EXPECT_EQ(s.characterName, std::string(SheetHistory::kBytes + 1, 'b'));
    EXPECT_TRUE(s.isModified());
}

// A large field, or a long advantage list, that the steps do not change is held by none of them:
// what the history holds does not grow with them.
TEST(History, WhatAStepLeavesAloneCostsItNothing)
{
    const struct {
        const char* name;
        std::function<void(Sheet&)> enlarge;
    } cases[] = {
        {"a long name", [](Sheet& s) { s.characterName = std::string(10 << 20, 'n'); }},
        {"many advantages",
         [](Sheet& s) {
             for (int i = 0; i < 100000; ++i)
                 s.advantages.push_back("Advantage " + toText(i));
         }},
        {"many rows",
         [](Sheet& s) {
             for (int i = 0; i < 5000; ++i)
                 s.skills.append({"Skill " + toText(i), "1", "2", "", "Mental", "Practised in the field"});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        c.enlarge(s);
        s.changed();
        const std::size_t held = s.history().bytes();
        for (int key = 0; key < 200; ++key) { // typed into the player's name
            s.typingInto(s.playerName);
            s.playerName += 'x';
            s.changed();
        }
        for (int step = 0; step < 200; ++step) { // and as commands of their own
            s.playerName = toText(step);
            s.changed();
        }
        EXPECT_LT(s.history().bytes() - held, std::size_t{200} << 10);
        EXPECT_TRUE(s.undo());
        EXPECT_EQ(s.playerName, "198");
    }
}

// After New, the history holds one copy of the character before it, in the step that undo takes
// back; once that step is gone, nothing of it is held, and the sheet's memory went back too.
TEST(NewCharacter, HoldsTheCharacterBeforeItOnlyInItsOwnStep)
{
    Sheet s;
    for (int i = 0; i < 100000; ++i)
        s.advantages.push_back("Advantage " + toText(i));
    s.changed();
    setLongNames(s, 3, 1 << 20);
    std::size_t listText = 0;
    for (const std::string& entry : s.advantages)
        listText += entry.size();

    s.newCharacter();
    EXPECT_EQ(s.advantages.capacity(), 0u);
    // One step: the list and the last name, which come back with undo, and hardly more.
    const std::size_t character = listText + std::size_t{100000} * sizeof(std::size_t) + (1 << 20);
    EXPECT_GT(s.history().bytes(), character);
    EXPECT_LT(s.history().bytes(), character + (64 << 10));

    // Changes after undoing New leave no way back to the fresh sheet: New's step is gone.
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.advantages.size(), 100000u);
    EXPECT_FALSE(s.undo());
    s.newCharacter();
    ASSERT_TRUE(s.undo());
    s.playerName = "Cyd";
    s.changed();
    EXPECT_FALSE(s.canRedo());

    // Steps after New push it out of the history.
    s.newCharacter();
    EXPECT_GT(s.history().bytes(), listText);
    for (int i = 0; i < static_cast<int>(SheetHistory::kSteps); ++i)
        s.setStartingCash(toText(i + 1));
    EXPECT_LT(s.history().bytes(), std::size_t{200} << 10);
    while (s.undo()) {}
    EXPECT_TRUE(s.advantages.empty());
}

} // namespace
