// Commands with undo recording on sheets of 100 and of 1,000 weapon, skill and gear rows each (300
// and 3,000 rows), with gear and weapon catalogs of 1,000 records. Targets: at 1,000 rows a table
// each command under 1 ms, undo and redo each under 16 ms. The memory that the undo history holds
// after 200 steps of a mix of commands is reported as the counter "history_MiB"; target: at most
// 1 MiB at 300 rows and 8 MiB at 3,000 rows. The cases "BM_HistoryAroundLargeValues" give what
// the history holds ("history_MiB", as the history counts it) after 200 keys typed into the
// player's name and 200 further steps beside a large value that no step changes; target: under
// 1 MiB whatever that value's size.
#include "core/base/Text.h"
#include "core/catalog/CatalogListCommands.h"
#include "core/catalog/Purchases.h"
#include "core/sheet/Sheet.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using folio::Sheet;
using folio::toText;

constexpr int kCatalogRecords = 1000;

// Gear and weapon catalogs of kCatalogRecords records.
const folio::Catalogs& largeCatalogs()
{
    static const auto catalogs = [] {
        auto c = std::make_unique<folio::Catalogs>();
        for (int r = 0; r < kCatalogRecords; ++r) {
            const std::string n = toText(r);
            c->gear.append({"Gear " + n, toText(1 + r % 50), "1/A", "A piece of gear."});
            c->weapons.append(
                {"Weapon " + n, "Blade", "4", "2", "4", "6", "-", "1/A", toText(10 + r % 90), ""});
        }
        return c;
    }();
    return *catalogs;
}

// The rows of a character's three tables, `rows` each; `who` tells characters apart.
void fillTables(Sheet& s, int rows, const std::string& who)
{
    static const char* const classes[] = {"Athletic", "Physical", "Mental", "Social"};
    for (int r = 0; r < rows; ++r) {
        const std::string n = toText(r);
        s.gear.append({who.empty() ? "1" : "2", "Gear " + n});
        s.weapons.append(
            {who + "Weapon " + n, "Blade", "4", "2", "4", "6", "-", "1/A", toText(10 + r % 90), ""});
        s.skills.append(
            {who + "Skill " + n, toText(r % 6), "2", "", classes[r % 4], "Practised in the field", "0", "0"});
    }
}

std::unique_ptr<Sheet> largeSheet(int rows)
{
    auto sheet = std::make_unique<Sheet>();
    Sheet& s = *sheet;
    Sheet::Batch batch(s);
    s.setStartingCash("5000000");
    fillTables(s, rows, "");
    recalculateMoneyTotals(s, largeCatalogs().gear, largeCatalogs().weapons);
    s.recalculateRollModifiers();
    s.recalculateTotals();
    return sheet;
}

int dataRows(const folio::Grid& table)
{
    return table.rowCount() - table.firstDataRow();
}

// ---- The commands, each the i-th of a run ----

// One more of a piece of gear the sheet holds: a quantity changes, both money totals are recomputed.
void buyGear(Sheet& s, int i)
{
    folio::addGear(s, largeCatalogs(), "Gear " + toText(i % dataRows(s.gear)), false);
}

// The roll modifiers of the Athletic and Physical skill rows change.
void changeAttribute(Sheet& s, int i)
{
    s.reflexes.set(i % 2 ? 3 : 4);
}

// Every roll modifier of the skill table changes with the race.
void changeRacePriority(Sheet& s, int i)
{
    s.racePriority.set(i % 2 ? 4 : 3);
}

void typeName(Sheet& s, int i)
{
    s.characterName = "Vera " + toText(i);
    s.changed();
}

// A weapon row removed from the table, or one bought at its end, in turn.
void removeOrBuyWeapon(Sheet& s, int i)
{
    if (i % 2 == 0) {
        s.weapons.setCurrent(0, 1 + (i * 37) % dataRows(s.weapons));
        folio::removeWeapon(s, largeCatalogs());
    } else {
        const folio::Grid& catalog = largeCatalogs().weapons;
        folio::addWeapon(s, largeCatalogs(), catalog.row(1 + i % (catalog.rowCount() - 1)), false);
    }
}

// The Edit Skill dialog saves a row's level and skill points.
void editSkill(Sheet& s, int i)
{
    const int row = 1 + (i * 13) % dataRows(s.skills);
    folio::saveSkillEdit(s, row, s.skills.cell(folio::SkillColumn::Name, row), i % 6, toText(1 + i % 3), 0);
}

// One cell of each of the three tables.
void changeACellOfEachTable(Sheet& s, int i)
{
    Sheet::Batch batch(s);
    const std::string n = toText(i);
    s.gear.setCell(0, 1, n);
    s.weapons.setCell(9, 1, n);
    s.skills.setCell(5, 1, n);
    s.changed();
}

// As a load of the character's file after one change of it: every table emptied and written
// again row by row, the rows the same but for one gear quantity.
void writeTablesAnew(Sheet& s, int i)
{
    Sheet::Batch batch(s);
    for (folio::Grid* table : {&s.weapons, &s.skills, &s.gear}) {
        const auto& rows = std::as_const(*table).rows();
        const std::vector<folio::Grid::Row> kept(rows.begin() + table->firstDataRow(), rows.end());
        table->clearData();
        for (const auto& row : kept)
            table->append(row);
    }
    s.gear.setCell(folio::GearColumn::Quantity, 1 + i % dataRows(s.gear), toText(2 + i % 7));
    s.changed();
}

// Every table replaced by the rows of another character, one row fewer and no row the same, and
// back, in turn.
void loadAnotherCharacter(Sheet& s, int i)
{
    Sheet::Batch batch(s);
    const int rows = dataRows(s.skills) + (i % 2 ? 1 : -1);
    for (folio::Grid* table : {&s.weapons, &s.skills, &s.gear})
        table->clearData();
    fillTables(s, rows, i % 2 ? "" : "Other ");
    s.recalculateRollModifiers();
    s.changed();
}

using Command = void (*)(Sheet&, int);

// A command timed on its own, and the undo and redo of its step.
struct Timed {
    const char* name;
    const char* step;
    Command command;
};

const Timed kTimed[] = {
    {"BM_AddGearWithUndo", "gear_purchase", buyGear},
    {"BM_AttributeChangeWithUndo", "attribute_change", changeAttribute},
    {"BM_NameTypedWithUndo", "name_typed", typeName},
    {"BM_RacePriorityWithUndo", "race_priority_change", changeRacePriority},
    {"BM_RemoveOrBuyWeaponWithUndo", "weapon_removal", removeOrBuyWeapon},
    {"BM_EditSkillWithUndo", "skill_edit", editSkill},
    {"BM_TablesWrittenAnewWithUndo", "tables_written_anew", writeTablesAnew},
    {"BM_AnotherCharacterLoadedWithUndo", "another_character_loaded", loadAnotherCharacter},
};

// The steps of a mix: its commands in turn, or one step of `once` first and then the commands.
struct Mix {
    const char* name;
    std::vector<Command> commands;
    Command once = nullptr;
};

const std::vector<Command> kEveryKind = {
    buyGear,        changeAttribute,    removeOrBuyWeapon,      editSkill,
    typeName,       changeRacePriority, changeACellOfEachTable, removeOrBuyWeapon,
    writeTablesAnew};

const Mix kMixes[] = {
    {"attribute_changes", {changeAttribute}},
    {"a_cell_of_each_table", {changeACellOfEachTable}},
    {"gear_purchases", {buyGear}},
    {"race_priority_changes", {changeRacePriority}},
    {"every_kind", kEveryKind},
    {"every_kind_and_another_character", kEveryKind, loadAnotherCharacter},
};

void timeCommand(benchmark::State& state, Command command)
{
    auto sheet = largeSheet(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state)
        command(*sheet, i++);
}

// Undo and redo of one step of the command.
void timeUndoAndRedo(benchmark::State& state, Command command)
{
    auto sheet = largeSheet(static_cast<int>(state.range(0)));
    sheet->markSaved();
    command(*sheet, 0);
    if (!sheet->isModified())
        state.SkipWithError("the command changed nothing");
    for (auto _ : state) {
        sheet->undo();
        sheet->redo();
    }
}

// The heap in use, blocks of their own mapping included.
std::size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The memory the history holds after 200 steps of the mix, and the steps that undo can go back.
void historyMemory(benchmark::State& state, const Mix* mix)
{
    double mib = 0;
    int steps = 0;
    for (auto _ : state) {
        auto sheet = largeSheet(static_cast<int>(state.range(0)));
        const std::size_t before = heapInUse();
        for (int step = 0; step < static_cast<int>(folio::SheetHistory::kSteps); ++step) {
            Sheet::Batch batch(*sheet);
            if (mix->once && step == 0)
                mix->once(*sheet, step);
            else
                mix->commands[static_cast<std::size_t>(step) % mix->commands.size()](*sheet, step);
        }
        mib = static_cast<double>(heapInUse() - before) / (1024.0 * 1024.0);
        state.PauseTiming();
        for (steps = 0; sheet->undo(); ++steps) {}
        state.ResumeTiming();
    }
    state.counters["history_MiB"] = mib;
    state.counters["steps"] = steps;
}

// A sheet holding one large value, of `size` bytes or entries or rows.
struct LargeValue {
    const char* name;
    void (*make)(Sheet& s, int size);
    int size;
};

const LargeValue kLargeValues[] = {
    {"name_of_10_MB", [](Sheet& s, int size) { s.characterName.assign(static_cast<std::size_t>(size), 'n'); },
     10 << 20},
    {"advantages_100000",
     [](Sheet& s, int size) {
         for (int i = 0; i < size; ++i)
             s.advantages.push_back("Advantage " + toText(i));
     },
     100000},
    {"rows_5000", [](Sheet& s, int size) { fillTables(s, size, ""); }, 5000},
};

void historyAroundLargeValue(benchmark::State& state, const LargeValue* value)
{
    double mib = 0;
    for (auto _ : state) {
        Sheet s;
        value->make(s, value->size);
        s.changed();
        for (int key = 0; key < 200; ++key) {
            s.typingInto(s.playerName);
            s.playerName += 'x';
            s.changed();
        }
        for (int step = 0; step < 200; ++step) {
            s.playerName = toText(step);
            s.changed();
        }
        mib = static_cast<double>(s.history().bytes()) / (1024.0 * 1024.0);
    }
    state.counters["history_MiB"] = mib;
}

const bool kRegistered = [] {
    for (const Timed& timed : kTimed)
        benchmark::RegisterBenchmark(timed.name, timeCommand, timed.command)
            ->ArgName("rows_per_table")
            ->Arg(1000)
            ->Unit(benchmark::kMicrosecond);
    for (const Timed& timed : kTimed) {
        const std::string name = "BM_UndoAndRedo/" + std::string(timed.step);
        benchmark::RegisterBenchmark(name.c_str(), timeUndoAndRedo, timed.command)
            ->ArgName("rows_per_table")
            ->Arg(100)
            ->Arg(1000)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Mix& mix : kMixes) {
        const std::string name = "BM_HistoryMemory/" + std::string(mix.name);
        benchmark::RegisterBenchmark(name.c_str(), historyMemory, &mix)
            ->ArgName("rows_per_table")
            ->Arg(100)
            ->Arg(1000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    for (const LargeValue& value : kLargeValues) {
        const std::string name = "BM_HistoryAroundLargeValues/" + std::string(value.name);
        benchmark::RegisterBenchmark(name.c_str(), historyAroundLargeValue, &value)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
