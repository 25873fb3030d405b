/*
 * Carries out the event handlers of the purchase and skill dialogs. Picking a catalog row copies
 * its texts into public members, and adding passes those members or the row itself to the purchase
 * functions, which change the sheet. Three of the dialogs remember a list position, drop it on
 * activation and check it against the table before reading a row, while the weapon dialog takes
 * the table's current cell as its selection. The skill editor reads no catalog and works on values
 * copied out of a skill row.
 */
#include "core/catalog/PurchaseDialogs.h"

#include "core/base/TableRoutines.h"
#include "core/base/Text.h"
#include "core/catalog/CatalogKinds.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/catalog/SkillCost.h"
#include "core/sheet/SheetTables.h"

#include <algorithm>

namespace folio {

namespace {

// Rejects -1, a title row, and a position left over from a longer table.
bool validRow(const Grid& table, int row)
{
    return row >= table.firstDataRow() && row < table.rowCount();
}

// A cell of a catalog row, or empty text for a row that is not there.
std::string cellOf(const Grid& table, int col, int row)
{
    return validRow(table, row) ? table.cell(col, row) : std::string();
}

} // namespace

// ---- AdvantageDialog ----

void AdvantagePurchase::activate()
{
    awardedVisible = sheet_.mode == Mode::Evolution;
    // With nothing selected the members are left alone, so the initial cost "0" stays when the
    // dialog first opens.
    if (selected >= 0)
        select(-1);
    loadCatalog(catalogs_, kind);
}

void AdvantagePurchase::select(int position)
{
    // An invalid position becomes -1, for which cellOf gives empty text, so select(-1) doubles as
    // the way to clear the description and cost.
    selected = validRow(table(), position) ? position : -1;
    description = cellOf(table(), AdvantageCatalogColumn::Description, selected);
    cost = cellOf(table(), AdvantageCatalogColumn::Cost, selected);
}

InfoText AdvantagePurchase::addSelected()
{
    if (!validRow(table(), selected))
        return std::nullopt;
    // The cost comes from the member and not from the table, so a value written there after the
    // selection is the one charged.
    return addAdvantage(sheet_, table().cell(AdvantageCatalogColumn::Name, selected), cost, awarded);
}

// ---- GearDialog ----

void GearPurchase::activate()
{
    if (selected >= 0)
        select(-1);
    loadCatalog(catalogs_, kind);
}

void GearPurchase::select(int position)
{
    selected = validRow(table(), position) ? position : -1;
    description = cellOf(table(), GearCatalogColumn::Description, selected);
    cost = cellOf(table(), GearCatalogColumn::Cost, selected);
    code = cellOf(table(), GearCatalogColumn::Availability, selected);
    if (selected >= 0)
        availability.check(table().cell(GearCatalogColumn::Availability, selected));
    else
        availability.check(std::nullopt);
}

void GearPurchase::setCodeTicked(int index, bool ticked)
{
    // Selecting again reads the description and cost from the table anew, besides running the
    // check with the changed ticks.
    availability.setTicked(index, ticked);
    if (validRow(table(), selected))
        select(selected);
}

void GearPurchase::setVerifyAvailability(bool verify)
{
    availability.verify = verify;
    if (validRow(table(), selected))
        availability.check(table().cell(GearCatalogColumn::Availability, selected));
    else
        availability.check(std::nullopt);
}

void GearPurchase::addSelected()
{
    // Stays unset without a valid selection; addGear then buys nothing but still recomputes the
    // money totals.
    std::optional<std::string> name;
    if (validRow(table(), selected))
        name = table().cell(GearCatalogColumn::Name, selected);
    addGear(sheet_, catalogs_, name, availability.warning);
}

// ---- WeaponDialog ----

void WeaponPurchase::activate()
{
    // Held until the method ends, so observers hear of the table only once the members match it.
    // If the load throws, the destructor still announces the table, and description, cost and code
    // stay cleared.
    const Catalogs::Change change(catalogs_, kind);
    Grid& grid = table();
    grid.setCurrent(grid.currentCol(), grid.firstDataRow());
    description.clear();
    cost.clear();
    code.clear();
    loadCatalog(catalogs_, kind);
    showCurrentRow();
}

void WeaponPurchase::checkCurrentRow()
{
    const Grid& grid = table();
    availability.check(grid.cell(WeaponColumn::Availability, grid.currentRow()));
}

void WeaponPurchase::showCurrentRow()
{
    const Grid& grid = table();
    const int r = grid.currentRow();
    // The row is tested first, so the name is not read from a row outside the data.
    const bool named = validRow(grid, r) && !grid.cell(WeaponColumn::Name, r).empty();
    description = named ? grid.cell(WeaponColumn::Description, r) : std::string();
    cost = named ? grid.cell(WeaponColumn::Cost, r) : std::string();
    code = named ? grid.cell(WeaponColumn::Availability, r) : std::string();
    if (named)
        checkCurrentRow();
}

void WeaponPurchase::selectCell(int col, int row)
{
    table().setCurrent(col, row);
    showCurrentRow();
}

void WeaponPurchase::setVerifyAvailability(bool verify)
{
    availability.verify = verify;
    checkCurrentRow();
}

void WeaponPurchase::setCodeTicked(int index, bool ticked)
{
    availability.setTicked(index, ticked);
    checkCurrentRow();
}

void WeaponPurchase::addSelected()
{
    const Grid& grid = table();
    addWeapon(sheet_, catalogs_, grid.row(grid.currentRow()), availability.warning);
}

std::int64_t WeaponPurchase::sortProgressMaximum() const
{
    // Widened before multiplying: 50,000 rows give 2,500,000,000, more than a 32-bit int holds.
    const std::int64_t rows = table().rowCount();
    return rows * rows;
}

void WeaponPurchase::sortByCurrentColumn()
{
    const Catalogs::Change change(catalogs_, kind);
    Grid& grid = table();
    // The selection is kept by position and not by weapon: with row 3 current, whichever weapon is
    // sorted into row 3 becomes the one that "Add" buys. The members therefore have to be read
    // again after the sort.
    const int col = grid.currentCol();
    const int row = grid.currentRow();
    sortGrid(grid, col, catalogs_.sortProgress, 0);
    grid.setCurrent(col, row);
    showCurrentRow();
}

// ---- SkillDialog ----

void SkillLearning::setLevel(int value)
{
    // Returning early keeps a cost the user typed, which levelChanged would overwrite.
    if (value == level_)
        return;
    level_ = value;
    levelChanged();
}

void SkillLearning::levelChanged()
{
    // Noted so that activate and addSelected can tell that the sheet's mode has switched since the
    // cost was computed.
    costMode_ = sheet_.mode;
    cost = sheet_.mode == Mode::Evolution ? std::string("0") : toText(skillCost(level_, 0));
}

void SkillLearning::lockLevel()
{
    // Going back to creation mode only lifts the lock; the level stays where it was.
    levelReadOnly = sheet_.mode == Mode::Evolution;
    if (levelReadOnly)
        setLevel(1);
}

void SkillLearning::activate()
{
    if (selected >= 0) {
        selected = -1;
        description.clear();
        field.clear();
    }
    // This recomputes the cost only if the level really changes. A level already at 1 would keep
    // the other mode's price, which the comparison after it catches.
    lockLevel();
    if (costMode_ != sheet_.mode)
        levelChanged();
    loadCatalog(catalogs_, kind);
}

void SkillLearning::select(int position)
{
    selected = validRow(table(), position) ? position : -1;
    description = cellOf(table(), SkillCatalogColumn::Description, selected);
    field = cellOf(table(), SkillCatalogColumn::Class, selected);
    awardedVisible = sheet_.mode == Mode::Evolution;
}

InfoText SkillLearning::addSelected()
{
    // The mode may have switched since activation, so the lock and the cost are brought up to date
    // before the skill is put together from them.
    lockLevel();
    if (costMode_ != sheet_.mode)
        levelChanged();
    // An empty entry of the list (the empty row a short or emptied catalog keeps) names no skill:
    // a row without a name would be charged and could not be deleted again.
    if (!validRow(table(), selected) || table().cell(SkillCatalogColumn::Name, selected).empty())
        return std::nullopt;
    NewSkill skill;
    skill.name = table().cell(SkillCatalogColumn::Name, selected);
    skill.level = level_;
    skill.cost = cost;
    skill.skillClass = field;
    skill.description = description;
    skill.awarded = awarded;
    return learnSkill(sheet_, skill);
}

// ---- EditSkillDialog ----

SkillEditing::SkillEditing()
{
    // The callback holds this object's address, so the class must stay non-copyable; a copy's
    // field would call back into the original.
    level.onChange = [this] { levelChanged(); };
}

void SkillEditing::open(const SkillEditValues& values)
{
    row = values.row;
    skill = values.skill;
    skillClass = values.skillClass;
    // Has to be in place before the level is set, because levelChanged computes the new cost from
    // it.
    freeLevel = values.freeLevel;
    description = values.description;
    level.setLower(values.freeLevelValue);
    // A skill raised past 20 in evolution mode keeps its level: the field's upper bound is 20 or
    // the skill's own level, so opening and saving the row never lowers it.
    level.setUpper(std::max(kSkillEditLevelLimit, values.level));
    // The cost depends on the free level as well, so a level equal to the previous skill's is no
    // reason to keep the old cost.
    if (!level.set(values.level))
        levelChanged();
    asp = values.asp;
}

void SkillEditing::activate()
{
    level.setLower(toIntLenient(freeLevel));
}

void SkillEditing::levelChanged()
{
    newCost = toText(skillCost(level.value(), toIntLenient(freeLevel)));
}

InfoText SkillEditing::save(Sheet& sheet)
{
    // The row goes along with the skill name so that a row now holding something else is noticed.
    // The cost is passed as its text stands, whether computed or typed.
    return saveSkillEdit(sheet, row, skill, level.value(), newCost, asp);
}

} // namespace folio
