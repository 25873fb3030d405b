#include "core/catalog/PurchaseDialogs.h"

#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "core/catalog/SkillCost.h"
#include "core/base/TableRoutines.h"
#include "core/base/Text.h"

#include <algorithm>

namespace folio {

namespace {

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

void AdvantagePurchase::FormActivate()
{
    awardedVisible = sheet_.mode == Mode::Evolution;
    if (selected >= 0)
        ListBox1Click(-1);
    loadCatalog(catalogs_, kind);
}

void AdvantagePurchase::ListBox1Click(int position)
{
    selected = validRow(table(), position) ? position : -1;
    description = cellOf(table(), 1, selected);
    cost = cellOf(table(), 2, selected);
}

InfoText AdvantagePurchase::Button1Click()
{
    if (!validRow(table(), selected))
        return std::nullopt;
    return addAdvantage(sheet_, table().cell(0, selected), cost, awarded);
}

// ---- GearDialog ----

void GearPurchase::FormActivate()
{
    if (selected >= 0)
        ListBox1Click(-1);
    loadCatalog(catalogs_, kind);
}

void GearPurchase::ListBox1Click(int position)
{
    selected = validRow(table(), position) ? position : -1;
    description = cellOf(table(), 3, selected);
    cost = cellOf(table(), 1, selected);
    code = cellOf(table(), 2, selected);
    if (selected >= 0)
        availability.check(table().cell(2, selected));
    else
        availability.check(std::nullopt);
}

void GearPurchase::CheckListBox1Click(int index, bool ticked)
{
    availability.setTicked(index, ticked);
    if (validRow(table(), selected))
        ListBox1Click(selected);
}

void GearPurchase::CheckBox1Click(bool verify)
{
    availability.verify = verify;
    if (validRow(table(), selected))
        availability.check(table().cell(2, selected));
    else
        availability.check(std::nullopt);
}

void GearPurchase::Button1Click()
{
    std::optional<std::string> name;
    if (validRow(table(), selected))
        name = table().cell(0, selected);
    addGear(sheet_, catalogs_, name, availability.warning);
}

// ---- WeaponDialog ----

void WeaponPurchase::FormActivate()
{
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
    availability.check(grid.cell(7, grid.currentRow()));
}

void WeaponPurchase::showCurrentRow()
{
    const Grid& grid = table();
    const int r = grid.currentRow();
    const bool named = validRow(grid, r) && !grid.cell(0, r).empty();
    description = named ? grid.cell(9, r) : std::string();
    cost = named ? grid.cell(8, r) : std::string();
    code = named ? grid.cell(7, r) : std::string();
    if (named)
        checkCurrentRow();
}

void WeaponPurchase::StringGrid1Click(int col, int row)
{
    table().setCurrent(col, row);
    showCurrentRow();
}

void WeaponPurchase::CheckBox1Click(bool verify)
{
    availability.verify = verify;
    checkCurrentRow();
}

void WeaponPurchase::CheckListBox1Click(int index, bool ticked)
{
    availability.setTicked(index, ticked);
    checkCurrentRow();
}

void WeaponPurchase::Button1Click()
{
    const Grid& grid = table();
    addWeapon(sheet_, catalogs_, grid.row(grid.currentRow()), availability.warning);
}

std::int64_t WeaponPurchase::sortProgressMaximum() const
{
    const std::int64_t rows = table().rowCount();
    return rows * rows;
}

void WeaponPurchase::Button3Click()
{
    const Catalogs::Change change(catalogs_, kind);
    Grid& grid = table();
    const int col = grid.currentCol();
    const int row = grid.currentRow();
    SortGrid(grid, col, catalogs_.sortProgress, 0);
    grid.setCurrent(col, row);
    showCurrentRow();
}

// ---- SkillDialog ----

void SkillLearning::setLevel(int value)
{
    if (value == level_)
        return;
    level_ = value;
    SpinEdit1Change();
}

void SkillLearning::SpinEdit1Change()
{
    costMode_ = sheet_.mode;
    cost = sheet_.mode == Mode::Evolution ? std::string("0") : toText(SkillCost(level_, 0));
}

void SkillLearning::lockLevel()
{
    levelReadOnly = sheet_.mode == Mode::Evolution;
    if (levelReadOnly)
        setLevel(1);
}

void SkillLearning::FormActivate()
{
    if (selected >= 0) {
        selected = -1;
        description.clear();
        field.clear();
    }
    lockLevel();
    if (costMode_ != sheet_.mode)
        SpinEdit1Change();
    loadCatalog(catalogs_, kind);
}

void SkillLearning::ListBox1Click(int position)
{
    selected = validRow(table(), position) ? position : -1;
    description = cellOf(table(), 1, selected);
    field = cellOf(table(), 2, selected);
    awardedVisible = sheet_.mode == Mode::Evolution;
}

InfoText SkillLearning::Button1Click()
{
    lockLevel();
    if (costMode_ != sheet_.mode)
        SpinEdit1Change();
    // An empty entry of the list (the empty row a short or emptied catalog keeps) names no skill:
    // a row without a name would be charged and could not be deleted again.
    if (!validRow(table(), selected) || table().cell(0, selected).empty())
        return std::nullopt;
    NewSkill skill;
    skill.name = table().cell(0, selected);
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
    level.onChange = [this] { SpinEdit1Change(); };
}

void SkillEditing::open(const SkillEditValues& values)
{
    row = values.row;
    skill = values.skill;
    skillClass = values.skillClass;
    freeLevel = values.freeLevel;
    description = values.description;
    level.setLower(values.freeLevelValue);
    // A skill raised past 20 in evolution mode keeps its level: the field's upper bound is 20 or
    // the skill's own level, so opening and saving the row never lowers it.
    level.setUpper(std::max(kSkillEditLevelLimit, values.level));
    if (!level.set(values.level))
        SpinEdit1Change();
    asp = values.asp;
}

void SkillEditing::FormActivate()
{
    level.setLower(toIntLenient(freeLevel));
}

void SkillEditing::SpinEdit1Change()
{
    newCost = toText(SkillCost(level.value(), toIntLenient(freeLevel)));
}

InfoText SkillEditing::Button1Click(Sheet& sheet)
{
    return saveSkillEdit(sheet, row, skill, level.value(), newCost, asp);
}

} // namespace folio
