#pragma once
// The character sheet: the one store of the character, with the creation rules and totals.
// Members are named by role; each comment names the control of the main window that shows it.
#include "core/base/Grid.h"
#include "core/base/IntField.h"
#include "core/sheet/History.h"
#include "core/sheet/SheetTables.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

enum class Mode { Creation, Evolution };
enum class PrioritySystem { Standard, TenPoint };

class Sheet {
public:
    Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // ---- Creation priorities (group "Basic", GroupBox1) ----
    IntField racePriority{0, 4, 4};                           // SpinEdit1
    IntField attributePriority{0, 4, 3};                      // SpinEdit2
    IntField skillPriority{0, 4, 2};                          // SpinEdit3
    IntField advantagePriority{0, 4, 1};                      // SpinEdit4
    IntField ironstriderPriority{0, 4, 0};                    // SpinEdit5
    std::string race = "Elemental";                           // Label6
    std::string attributePool = "27";                         // Label7
    std::string skillPool = "16";                             // Label8
    std::string advantagePool = "1";                          // Label9
    std::string ironstriderClass = "None";                    // Label10
    PrioritySystem prioritySystem = PrioritySystem::Standard; // RadioButton1 / RadioButton2
    std::array<bool, 5> priorityRed{};                        // text colour of SpinEdit1..SpinEdit5
    std::string pointsUsed = "10"; // Edit20 (shown with Label37 under the 10 Point System)
    bool pointsUsedRed = false;    // Edit20 text colour

    // ---- Attributes (GroupBox2) ----
    IntField build{0, 6, 0};                                            // SpinEdit6
    IntField reflexes{0, 6, 0};                                         // SpinEdit7
    IntField intuition{0, 6, 0};                                        // SpinEdit8
    IntField learn{0, 6, 0};                                            // SpinEdit9
    IntField charisma{0, 6, 0};                                         // SpinEdit10
    std::array<std::string, 5> raceModifiers{"+2", "+1", "", "", "-1"}; // Label16..Label20
    std::string limitWarning;                                           // Label21: "OVER THE LIMIT" or empty

    // ---- Characteristics (GroupBox3) ----
    std::string athletic = "15"; // Edit1
    std::string physical = "17"; // Edit2
    std::string mental = "18";   // Edit3
    std::string social = "19";   // Edit4

    // ---- Advantages and Edge ----
    std::vector<std::string> advantages;        // ListBox1
    int advantageIndex = -1;                    // ListBox1 selection (-1: none)
    std::string advantagePointsTotal = "1";     // Edit9
    std::string advantagePointsUsed = "0";      // Edit5
    std::string advantagePointsRemaining = "1"; // Edit10
    bool advantageRemainingRed = false;         // Label29 background
    std::string edge = "1";                     // Edit15

    // ---- Money ----
    std::string startingCash = "0";  // Edit11; write through setStartingCash
    std::string gearMoney = "0";     // Edit6
    std::string weaponMoney = "0";   // Edit7
    std::string cashRemaining = "0"; // Edit12
    bool cashRemainingRed = false;   // Label32 background

    // ---- Skill points ----
    std::string skillPointsTotal = "16";     // Edit13
    std::string skillPointsUsed = "0";       // Edit8
    std::string skillPointsRemaining = "16"; // Edit14
    bool skillRemainingRed = false;          // Label35 background

    // ---- Names ----
    // The character's name on a fresh sheet, before the player names the character.
    static constexpr std::string_view kUnnamedCharacter = "Character Name";
    std::string characterName{kUnnamedCharacter}; // Edit16
    std::string playerName = "PlayerName";        // Edit17

    // ---- Advancement points (GroupBox4, evolution mode) ----
    IntField advancementTotal{0, 0, 0}; // SpinEdit11 (no bounds)
    std::string advancementUsed = "0";  // Edit21; write through setAdvancementUsed
    std::string advancementLeft = "0";  // Edit22

    // ---- Hidden ----
    std::string printerChoice = "0"; // Edit19

    // ---- Tables ----
    // Their columns are in SheetTables.h; each is looked up by its key column.
    Grid weapons{WeaponColumn::Count, 2, true, WeaponColumn::Name}; // StringGrid1
    Grid skills{SkillColumn::Count, 2, true, SkillColumn::Name};    // StringGrid2
    Grid gear{GearColumn::Count, 2, true, GearColumn::Item};        // StringGrid3

    Mode mode = Mode::Creation;

    // ---- The field list ----
    // Every single value of the sheet (all members above but the advantage list, its selection
    // and the tables), in one fixed order, each with the main window's control that shows it:
    // visit(field, "SpinEdit1") for each. The undo history keeps what it visits and the main
    // window shows it from here; a new value of the sheet belongs in this list. Fields are
    // IntField, std::string, bool (a warning colour of its control), PrioritySystem and Mode.
    template <class S, class Visit>
    static void forEachField(S& sheet, Visit&& visit);

    // ---- Change rules and routines of the main window ----
    void racePriorityChanged();        // race priority
    void attributePriorityChanged();   // attribute priority
    void skillPriorityChanged();       // skill priority
    void advantagePriorityChanged();   // advantage priority
    void ironstriderPriorityChanged(); // Ironstrider priority
    void standardSystemChosen();       // "Standard"
    void tenPointSystemChosen();       // "10 Point System"
    void checkPriorities();
    // The five priority change rules in sheet order (race, attribute, skill, advantage,
    // Ironstrider): race, pools, characteristics and points follow the priorities and attributes,
    // as after loading a character.
    void runPriorityRules();
    void attributeChanged(); // SpinEdit6Change .. SpinEdit10Change
    void checkAttributeLimit();
    void recalculateCharacteristics();
    void applyExceptionalAdvantages();
    int fullBuild() const;
    void recalculateTotals();
    void recalculateRollModifiers(); // the roll-modifier computation of the skill dialog
    void advancementPointsChanged(); // advancement points left; rule of SpinEdit11 and Edit21

    void setStartingCash(std::string text);    // Edit11Change runs recalculateTotals
    void setAdvancementUsed(std::string text); // Edit21 change recomputes Edit22
    void setMode(Mode m);

    // The five priority fields and the five attribute fields, in sheet order.
    std::array<IntField*, 5> priorities();
    std::array<IntField*, 5> attributes();

    // ---- New, undo and redo, and the changed mark ----
    // The history records one step at the end of every command (the outermost Batch, or a
    // change() outside of one) that changed the sheet; a value of the sheet is any member above
    // but the selections and the tables' title rows (the list in History.cpp).
    // Each call below is a command of its own: a change made before it in the same Batch is
    // recorded first as a step of its own.

    // New: the sheet of a fresh start, title rows untouched. One step that undo
    // takes back; afterwards the sheet counts as unchanged, as at the start. The steps before
    // it are let go: the character before is held by that one step only, until it leaves the
    // history (too many steps or bytes after it, or a change after undoing it).
    void newCharacter();
    bool canUndo() const noexcept { return history_.canUndo(); }
    const SheetHistory& history() const noexcept { return history_; }
    bool canRedo() const noexcept { return history_.canRedo(); }
    // Each returns false, changing nothing, when there is no step to go.
    bool undo();
    bool redo();
    // Changed since it was last saved, loaded or started (or undone back to that state).
    bool isModified() const;
    // The sheet as it is now is the one in the file: call after a save or a load succeeded.
    void markSaved();

    // ---- Change notification ----
    // Observers hear once at the end of the outermost batch in which something changed.
    using Observer = std::function<void()>;
    void addObserver(Observer o) { observers_.push_back(std::move(o)); }
    void changed();
    // The command now beginning is keys typed into `field`, one of the text fields above: undo
    // takes the keys typed into one field between two other commands back as one step.
    void typingInto(const std::string& field) noexcept { typing_ = &field; }
    // Puts the sheet back as the last recorded step left it: the changes of the command now
    // running are dropped (a load that ran out of memory half-way).
    void dropUnrecordedChanges() { history_.restorePresent(*this); }
    // The sheet differs from its file from now on (a character brought back after a crash).
    void markUnsaved() noexcept { history_.forgetSaved(); }
    // One command: the end of the outermost batch records the undo step and tells the
    // observers. finish() ends the batch on the normal path and passes on what fails there
    // (memory running out while the step is kept or a window shows the sheet), the sheet
    // consistent: the history has let its steps go, or the observers hear again at the end of
    // the next command. A batch destroyed without finish() (an error passing through, or a core
    // routine's own batch) ends the same way, but a failure there is not passed on: a destructor
    // must not throw, and the error passing through is the one to tell.
    class Batch {
    public:
        explicit Batch(Sheet& s) : s_(s) { ++s_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void finish();

    private:
        Sheet& s_;
        bool open_ = true;
    };

private:
    void endOfCommand();
    void tellObservers();

    std::vector<Observer> observers_;
    SheetHistory history_;
    int batchDepth_ = 0;
    bool dirty_ = false;
    const std::string* typing_ = nullptr; // the field the command now running types into
};

template <class S, class Visit>
void Sheet::forEachField(S& s, Visit&& visit)
{
    visit(s.racePriority, "SpinEdit1");
    visit(s.attributePriority, "SpinEdit2");
    visit(s.skillPriority, "SpinEdit3");
    visit(s.advantagePriority, "SpinEdit4");
    visit(s.ironstriderPriority, "SpinEdit5");
    visit(s.race, "Label6");
    visit(s.attributePool, "Label7");
    visit(s.skillPool, "Label8");
    visit(s.advantagePool, "Label9");
    visit(s.ironstriderClass, "Label10");
    visit(s.prioritySystem, "RadioButton2");
    static constexpr const char* kPriorityControls[] = {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4",
                                                        "SpinEdit5"};
    for (std::size_t i = 0; i < s.priorityRed.size(); ++i)
        visit(s.priorityRed[i], kPriorityControls[i]);
    visit(s.pointsUsed, "Edit20");
    visit(s.pointsUsedRed, "Edit20");

    visit(s.build, "SpinEdit6");
    visit(s.reflexes, "SpinEdit7");
    visit(s.intuition, "SpinEdit8");
    visit(s.learn, "SpinEdit9");
    visit(s.charisma, "SpinEdit10");
    static constexpr const char* kModifierControls[] = {"Label16", "Label17", "Label18", "Label19",
                                                        "Label20"};
    for (std::size_t i = 0; i < s.raceModifiers.size(); ++i)
        visit(s.raceModifiers[i], kModifierControls[i]);
    visit(s.limitWarning, "Label21");

    visit(s.athletic, "Edit1");
    visit(s.physical, "Edit2");
    visit(s.mental, "Edit3");
    visit(s.social, "Edit4");

    visit(s.advantagePointsTotal, "Edit9");
    visit(s.advantagePointsUsed, "Edit5");
    visit(s.advantagePointsRemaining, "Edit10");
    visit(s.advantageRemainingRed, "Label29");
    visit(s.edge, "Edit15");

    visit(s.startingCash, "Edit11");
    visit(s.gearMoney, "Edit6");
    visit(s.weaponMoney, "Edit7");
    visit(s.cashRemaining, "Edit12");
    visit(s.cashRemainingRed, "Label32");

    visit(s.skillPointsTotal, "Edit13");
    visit(s.skillPointsUsed, "Edit8");
    visit(s.skillPointsRemaining, "Edit14");
    visit(s.skillRemainingRed, "Label35");

    visit(s.characterName, "Edit16");
    visit(s.playerName, "Edit17");

    visit(s.advancementTotal, "SpinEdit11");
    visit(s.advancementUsed, "Edit21");
    visit(s.advancementLeft, "Edit22");

    visit(s.printerChoice, "Edit19");
    visit(s.mode, "GroupBox4");
}

// The race, pools and class that a priority value gives; empty for a value outside 0 to 4.
const char* raceForPriority(int value);
const char* attributePoolForPriority(int value);
const char* skillPoolForPriority(int value);
const char* advantagePoolForPriority(int value);
const char* ironstriderForPriority(int value);

// The advantage that lifts each attribute's upper bound from 6 to 7, in sheet order.
extern const std::array<const char*, 5> kExceptionalAdvantages;

} // namespace folio
