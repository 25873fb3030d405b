/*
 * Keeps the derived values of the character sheet in step with its input and turns a series of
 * edits into one command. The change handlers set in the constructor open a Batch, run a rule and
 * call changed(), which marks the sheet. When the outermost Batch ends, or changed() runs with
 * none open, endOfCommand records the history step and then tells the observers. Priorities give
 * race, modifiers and pools; modifiers and attributes give the characteristics, and these the
 * skills' roll modifiers. Derived values are stored as text and read back by the next rule, so the
 * rules must run in that order.
 */
#include "core/sheet/Sheet.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"

#include <charconv>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>

namespace folio {

namespace {

struct PriorityRow {
    const char* race;
    const char* attributePool;
    const char* skillPool;
    const char* advantagePool;
    const char* ironstrider;
};

// Indexed by the priority value itself: 3 gives "Clan Pilot", "27", "20", "3", "Heavy". The race
// texts must equal those in kRaceModifiers, where racePriorityChanged looks them up.
constexpr PriorityRow kPriorityTable[5] = {
    {"Human", "18", "8", "0", "None"},           {"Human", "21", "12", "1", "Light"},
    {"Clan Warrior", "24", "16", "2", "Medium"}, {"Clan Pilot", "27", "20", "3", "Heavy"},
    {"Elemental", "30", "24", "4", "Assult"},
};

// Null for a value outside 0 to 4; the change rules then leave their field as it is, and the
// ...ForPriority functions return an empty text.
const PriorityRow* priorityRow(int value)
{
    return value >= 0 && value <= 4 ? &kPriorityTable[value] : nullptr;
}

// The modifiers stand in the order of Sheet::attributes(): build, reflexes, intuition, learn,
// charisma.
struct RaceModifiers {
    std::string_view race;
    std::array<const char*, 5> modifiers;
};

constexpr RaceModifiers kRaceModifiers[] = {
    {"Human", {"", "", "", "", ""}},
    {"Clan Warrior", {"", "+1", "+1", "", ""}},
    {"Clan Pilot", {"-1", "+2", "+1", "", ""}},
    {"Elemental", {"+2", "+1", "", "", "-1"}},
};

// Widened to 64 bits so that the sums and differences built from it do not overflow an int.
std::int64_t lenient(const std::string& text)
{
    return toIntLenient(text);
}

// A money or point amount: as lenient(), but a total beyond the range of a single entry (up to
// the 64-bit range) counts with its value.
std::int64_t amount(const std::string& text)
{
    if (const auto v = parseInt(text))
        return *v;
    std::int64_t value = 0;
    // Takes the whole text or nothing: "3000000000" counts in full, while a leading blank,
    // trailing characters or a number beyond 64 bits give 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

// Paired by index with Sheet::attributes() in applyExceptionalAdvantages, so both orders must
// change together.
const std::array<const char*, 5> kExceptionalAdvantages = {"Exceptional Build", "Exceptional Reflexes",
                                                           "Exceptional InTuition", "Exceptional Learn",
                                                           "Exceptional Charisma"};

const char* raceForPriority(int v)
{
    auto r = priorityRow(v);
    return r ? r->race : "";
}
const char* attributePoolForPriority(int v)
{
    auto r = priorityRow(v);
    return r ? r->attributePool : "";
}
const char* skillPoolForPriority(int v)
{
    auto r = priorityRow(v);
    return r ? r->skillPool : "";
}
const char* advantagePoolForPriority(int v)
{
    auto r = priorityRow(v);
    return r ? r->advantagePool : "";
}
const char* ironstriderForPriority(int v)
{
    auto r = priorityRow(v);
    return r ? r->ironstrider : "";
}

Sheet::Sheet()
{
    // Wraps a rule as a change handler. The outer Batch joins everything the rule sets off into
    // one command. The handler holds `this`, so it works on this very object.
    auto rule = [this](void (Sheet::*fn)()) {
        return [this, fn] {
            Batch batch(*this);
            (this->*fn)();
            changed();
        };
    };
    racePriority.onChange = rule(&Sheet::racePriorityChanged);
    attributePriority.onChange = rule(&Sheet::attributePriorityChanged);
    skillPriority.onChange = rule(&Sheet::skillPriorityChanged);
    advantagePriority.onChange = rule(&Sheet::advantagePriorityChanged);
    ironstriderPriority.onChange = rule(&Sheet::ironstriderPriorityChanged);
    for (IntField* f : attributes())
        f->onChange = rule(&Sheet::attributeChanged);
    advancementTotal.onChange = rule(&Sheet::advancementPointsChanged);
    // Comes last, so that the finished starting values are what the first step is compared with.
    history_.reset(*this);
}

std::array<IntField*, 5> Sheet::priorities()
{
    return {&racePriority, &attributePriority, &skillPriority, &advantagePriority, &ironstriderPriority};
}

std::array<IntField*, 5> Sheet::attributes()
{
    return {&build, &reflexes, &intuition, &learn, &charisma};
}

// Outside a batch this is a whole command, with its own history step and notification. Code that
// changes several values therefore holds a Batch, or half-done states would be recorded.
void Sheet::changed()
{
    dirty_ = true;
    if (batchDepth_ == 0)
        endOfCommand();
}

void Sheet::Batch::finish()
{
    // Clearing open_ keeps the destructor from counting this batch down a second time. An error at
    // the end of the command reaches the caller from here.
    if (std::exchange(open_, false) && --s_.batchDepth_ == 0)
        s_.endOfCommand();
}

// Ends a batch that finish() has not ended, also while an exception unwinds. A destructor must not
// throw, so whoever needs to hear of an error calls finish().
Sheet::Batch::~Batch()
{
    if (!open_ || --s_.batchDepth_ != 0)
        return;
    try {
        s_.endOfCommand();
    } catch (...) {
        // The sheet is consistent (see endOfCommand); the error on its way out is the one told.
    }
}

void Sheet::endOfCommand()
{
    // Taken and cleared at once, so the typing mark counts for one command only, even when
    // recording throws.
    const std::string* typed = std::exchange(typing_, nullptr);
    try {
        history_.record(*this, typed);
    } catch (...) {
        // The history has let its steps go; the windows still show the sheet as it is.
        tellObservers();
        throw;
    }
    tellObservers();
}

void Sheet::tellObservers()
{
    // A command that changed nothing tells nobody. The mark is cleared before the calls, so that a
    // change made by an observer sets it anew and is not wiped out afterwards.
    if (!dirty_)
        return;
    dirty_ = false;
    // Every observer hears again at the end of the next command when one fails.
    try {
        for (auto& o : observers_)
            o();
    } catch (const std::bad_alloc&) {
        dirty_ = true;
        throw OutOfMemory("showing the changed sheet: the windows catch up after the next command");
    } catch (...) {
        dirty_ = true;
        throw;
    }
}

void Sheet::newCharacter()
{
    Batch batch(*this);
    // New is one step that undo takes back; the steps before it go, so that nothing of the
    // character before stays once that step is gone.
    history_.record(*this);
    history_.dropSteps();
    // Only the state of a default sheet is taken over; this sheet keeps its observers.
    const Sheet fresh;
    restoreState(*this, captureState(fresh));
    // Recorded here and not left to the end of the batch, because markSaved marks the present
    // state, which must already be the new character. The record at the end then finds no
    // difference.
    history_.record(*this);
    history_.markSaved();
    changed();
}

bool Sheet::undo()
{
    // The history moves its present state along with the sheet, so the record at the end of this
    // batch sees no difference and makes no step of the undo itself.
    Batch batch(*this);
    const bool moved = history_.undo(*this);
    if (moved)
        changed();
    return moved;
}

bool Sheet::redo()
{
    Batch batch(*this);
    const bool moved = history_.redo(*this);
    if (moved)
        changed();
    return moved;
}

bool Sheet::isModified() const
{
    // The second test catches edits of a command that is still open, which no step holds yet.
    return history_.modified() || history_.differsFromPresent(*this);
}

void Sheet::markSaved()
{
    // Pending edits go into the present state first; otherwise the saved mark would sit on the
    // state before them.
    history_.record(*this);
    history_.markSaved();
}

void Sheet::racePriorityChanged()
{
    Batch batch(*this);
    checkPriorities();
    if (auto row = priorityRow(racePriority.value()))
        race = row->race;
    // Searches by the race text, so with a priority outside the table the modifiers follow the
    // race already there. A race not listed keeps the modifiers as they are.
    for (const auto& entry : kRaceModifiers) {
        if (entry.race == race) {
            for (std::size_t i = 0; i < 5; ++i)
                raceModifiers[i] = entry.modifiers[i];
            break;
        }
    }
    // The roll modifiers read the characteristics, so these come first.
    recalculateCharacteristics();
    recalculateRollModifiers();
    changed();
}

void Sheet::attributePriorityChanged()
{
    Batch batch(*this);
    checkPriorities();
    if (auto row = priorityRow(attributePriority.value()))
        attributePool = row->attributePool;
    // Must follow the new pool, which it compares with the points spent.
    checkAttributeLimit();
    changed();
}

void Sheet::skillPriorityChanged()
{
    Batch batch(*this);
    checkPriorities();
    if (auto row = priorityRow(skillPriority.value()))
        skillPool = row->skillPool;
    // Whatever the total held before gives way to the pool.
    skillPointsTotal = skillPool;
    recalculateTotals();
}

void Sheet::advantagePriorityChanged()
{
    Batch batch(*this);
    checkPriorities();
    if (auto row = priorityRow(advantagePriority.value()))
        advantagePool = row->advantagePool;
    advantagePointsTotal = advantagePool;
    recalculateTotals();
}

void Sheet::ironstriderPriorityChanged()
{
    Batch batch(*this);
    checkPriorities();
    if (auto row = priorityRow(ironstriderPriority.value()))
        ironstriderClass = row->ironstrider;
    changed();
}

void Sheet::standardSystemChosen()
{
    Batch batch(*this);
    // Set before the check, because checkPriorities marks clashes only under the standard system.
    // The five rules then bring race, pools and class in line with the priorities.
    prioritySystem = PrioritySystem::Standard;
    checkPriorities();
    racePriorityChanged();
    attributePriorityChanged();
    skillPriorityChanged();
    advantagePriorityChanged();
    ironstriderPriorityChanged();
    changed();
}

void Sheet::tenPointSystemChosen()
{
    Batch batch(*this);
    prioritySystem = PrioritySystem::TenPoint;
    checkPriorities();
    // Under this system checkPriorities leaves the clash marks alone, so those from the standard
    // system are cleared here.
    priorityRed.fill(false);
    changed();
}

// Opens no batch of its own: called outside one, each rule ends as a separate command.
void Sheet::runPriorityRules()
{
    racePriorityChanged();
    attributePriorityChanged();
    skillPriorityChanged();
    advantagePriorityChanged();
    ironstriderPriorityChanged();
}

void Sheet::checkPriorities()
{
    const auto fields = priorities();
    if (prioritySystem == PrioritySystem::Standard) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            bool clash = false;
            for (std::size_t j = 0; j < fields.size(); ++j)
                clash = clash || (i != j && fields[i]->value() == fields[j]->value());
            priorityRed[i] = clash;
        }
    }
    std::int64_t sum = 0;
    for (IntField* f : fields)
        sum += f->value();
    pointsUsed = toText(sum);
    pointsUsedRed = sum > 10;
    changed();
}

void Sheet::attributeChanged()
{
    Batch batch(*this);
    checkAttributeLimit();
    recalculateCharacteristics();
    recalculateRollModifiers();
    changed();
}

void Sheet::checkAttributeLimit()
{
    // Intuition costs double. With all five attributes at 3 the sum is 18, which a pool of "18"
    // still covers, as only more than the pool warns.
    const std::int64_t spent = std::int64_t{build.value()} + reflexes.value() + 2LL * intuition.value() +
                               learn.value() + charisma.value();
    limitWarning = spent > lenient(attributePool) ? "OVER THE LIMIT" : "";
    changed();
}

void Sheet::recalculateCharacteristics()
{
    const std::int64_t b = build.value() + lenient(raceModifiers[0]);
    const std::int64_t r = reflexes.value() + lenient(raceModifiers[1]);
    const std::int64_t i = intuition.value() + lenient(raceModifiers[2]);
    const std::int64_t l = learn.value() + lenient(raceModifiers[3]);
    const std::int64_t c = charisma.value() + lenient(raceModifiers[4]);
    // Higher attributes give lower numbers: a modified build of 3 and modified reflexes of 5 make
    // athletic 18 - 8 = 10. Intuition enters three of the four.
    athletic = toText(18 - (b + r));
    physical = toText(18 - (r + i));
    mental = toText(18 - (i + l));
    social = toText(18 - (i + c));
    changed();
}

void Sheet::applyExceptionalAdvantages()
{
    Batch batch(*this);
    const auto fields = attributes();
    for (std::size_t a = 0; a < fields.size(); ++a) {
        bool held = false;
        for (const auto& entry : advantages)
            if (equalsIgnoreCase(entry, kExceptionalAdvantages[a])) {
                held = true;
                break;
            }
        if (held) {
            // Only the bound rises; the attribute keeps its value until someone raises it.
            fields[a]->setUpper(7);
        } else {
            // The value comes down before the bound does, so it already fits when the bound
            // becomes 6.
            if (fields[a]->value() == 7)
                fields[a]->set(6);
            fields[a]->setUpper(6);
        }
    }
    changed();
    recalculateTotals();
}

// Build with the race modifier: 4 for a Clan Pilot, whose modifier is "-1", gives 3.
int Sheet::fullBuild() const
{
    return static_cast<int>(build.value() + lenient(raceModifiers[0]));
}

void Sheet::recalculateTotals()
{
    const std::int64_t advantageLeft = lenient(advantagePointsTotal) - lenient(advantagePointsUsed);
    // The money spent is read with amount(), since the sums over a table can outgrow a single
    // entry.
    const std::int64_t cashLeft =
        cappedSubtract(lenient(startingCash), cappedAdd(amount(gearMoney), amount(weaponMoney)));
    const std::int64_t skillLeft = lenient(skillPointsTotal) - lenient(skillPointsUsed);
    advantagePointsRemaining = toText(advantageLeft);
    cashRemaining = toText(cashLeft);
    skillPointsRemaining = toText(skillLeft);
    // Overspending is kept as a negative number and marked: "3" total and "4" used leave "-1" in
    // red, while exactly 0 is not red.
    advantageRemainingRed = advantageLeft < 0;
    skillRemainingRed = skillLeft < 0;
    cashRemainingRed = cashLeft < 0;
    changed();
}

void Sheet::recalculateRollModifiers()
{
    std::int64_t used = 0;
    // A first data row without a name stands for an empty table: no roll modifier is written then,
    // though the costs are still summed.
    const bool empty = skills.cell(SkillColumn::Name, skills.firstDataRow()).empty();
    const std::int64_t a = lenient(athletic), p = lenient(physical), m = lenient(mental), s = lenient(social);
    for (int r = skills.firstDataRow(); r < skills.rowCount(); ++r) {
        auto& row = skills.row(r);
        if (!empty) {
            const std::string& cls = row[SkillColumn::Class];
            const std::int64_t* value = nullptr;
            if (cls == "Mental")
                value = &m;
            else if (cls == "Social")
                value = &s;
            else if (cls == "Physical")
                value = &p;
            else if (cls == "Athletic")
                value = &a;
            // A row of no known class (a package header, a class in other letters) gets no
            // roll modifier.
            row[SkillColumn::RollModifier] =
                value ? toText(*value - lenient(row[SkillColumn::Level])) : std::string();
        }
        used += lenient(row[SkillColumn::Cost]);
    }
    // The remaining points are not touched here; recalculateTotals derives them from this text.
    skillPointsUsed = toText(used);
    changed();
}

void Sheet::advancementPointsChanged()
{
    Batch batch(*this);
    // A total of 20 with "5" used leaves "15".
    advancementLeft = toText(std::int64_t{advancementTotal.value()} - lenient(advancementUsed));
    if (advancementTotal.value() < 0)
        advancementTotal.set(0);
    changed();
}

void Sheet::setStartingCash(std::string text)
{
    if (text == startingCash)
        return;
    Batch batch(*this);
    startingCash = std::move(text);
    recalculateTotals();
}

void Sheet::setAdvancementUsed(std::string text)
{
    // The same text again ends here, without a command. A new one calls the rule directly, as this
    // plain text has no change handler.
    if (text == advancementUsed)
        return;
    Batch batch(*this);
    advancementUsed = std::move(text);
    advancementPointsChanged();
}

void Sheet::setMode(Mode m)
{
    if (m == mode)
        return;
    // Nothing is derived from the mode here, so marking the change is enough.
    mode = m;
    changed();
}

} // namespace folio
