#pragma once
// What the catalog dialogs do, apart from showing widgets. Each class holds the state of one
// dialog's controls (public members, named by role, the control in the comment) and has one
// method per event handler. The window writes the user's input into the members or passes it to
// the handler, calls the handler, and shows the members afterwards. A dialog buys for the sheet
// from its table of the program's catalogs, whose sort progress its reads drive and whose
// observers hear of them; a dialog's name list shows the name column of its table, all rows in
// table order, so a list position is a table row.
//
// Handlers that read a catalog file throw FileError; "Add" of the advantage dialog may throw
// ConversionError, after which the sheet is unchanged.
#include "core/base/Grid.h"
#include "core/base/InfoText.h"
#include "core/base/IntField.h"
#include "core/catalog/Availability.h"
#include "core/catalog/Catalogs.h"
#include "core/sheet/ListCommands.h"
#include "core/sheet/Sheet.h"

#include <cstdint>
#include <optional>
#include <string>

namespace folio {

// AdvantageDialog, "Select Advantage To Add".
class AdvantagePurchase {
public:
    static constexpr CatalogKind kind = CatalogKind::Advantages;
    AdvantagePurchase(Sheet& sheet, Catalogs& catalogs) : sheet_(sheet), catalogs_(catalogs) {}

    int selected = -1;           // ListBox1 selection (-1: none)
    std::string description;     // Memo1
    std::string cost = "0";      // Edit1
    bool awarded = false;        // CheckBox1 "This was awarded and has no cost": ticked
    bool awardedVisible = false; // CheckBox1 shown (evolution mode)

    const Grid& table() const { return catalogs_.advantages; } // StringGrid1; ListBox1

    // Shows the awarded box in evolution mode only, drops the selection (clearing the
    // description and cost it showed), and loads "Advan.dat".
    void activate();
    void select(int position);
    // "Add": the selected advantage (see addAdvantage); nothing without a selection.
    InfoText addSelected();

private:
    Sheet& sheet_;
    Catalogs& catalogs_;
};

// GearDialog, "Purchase Gear".
class GearPurchase {
public:
    static constexpr CatalogKind kind = CatalogKind::Gear;
    GearPurchase(Sheet& sheet, Catalogs& catalogs) : sheet_(sheet), catalogs_(catalogs) {}

    AvailabilityCheck availability; // CheckListBox1, CheckBox1, Label2 "ITEM NOT AVAILABLE"
    int selected = -1;              // ListBox1 selection (-1: none)
    std::string description;        // Memo1
    std::string cost = "0";         // Edit1
    std::string code;               // the selected item's availability code (see availabilityNote)

    const Grid& table() const { return catalogs_.gear; } // StringGrid1; ListBox1

    // Drops the selection (clearing the description, cost and code it showed) and loads
    // "gear.Dat". The warning is not recomputed.
    void activate();
    // Shows the item's description and cost and checks its availability code.
    void select(int position);
    // The code list entry `index` was ticked or unticked: the selection steps run again.
    void setCodeTicked(int index, bool ticked);
    // "Verify Accessibility" was ticked or unticked: the check runs with the selected item's code.
    void setVerifyAvailability(bool verify);
    // "Add": one piece of the selected item (see addGear).
    void addSelected();

private:
    Sheet& sheet_;
    Catalogs& catalogs_;
};

// WeaponDialog, "Purchase Weapons". The catalog table is shown; its current cell is the selection.
class WeaponPurchase {
public:
    static constexpr CatalogKind kind = CatalogKind::Weapons;
    WeaponPurchase(Sheet& sheet, Catalogs& catalogs) : sheet_(sheet), catalogs_(catalogs) {}

    AvailabilityCheck availability; // CheckListBox1, CheckBox1, Label1 "ITEM NOT AVAILABLE"
    // The weapon of the current row, the one "Add" buys; empty for a row without a name.
    std::string description; // Memo1
    std::string cost = "0";  // Edit1
    std::string code;        // its availability code (see availabilityNote)

    Grid& table() { return catalogs_.weapons; } // StringGrid1
    const Grid& table() const { return catalogs_.weapons; }
    bool codeListEnabled() const { return availability.verify; } // CheckListBox1 enabled

    // Clears the table, writes its titles (widths: kWeaponCatalogWidths), reads "Weapon.Dat" in
    // file order, and checks the availability of the current row, row 1. On a missing file the
    // table keeps its titles and one empty row and the check does not run. Description, cost and
    // code show the current row. The catalogs' observers hear of the read after the check.
    void activate();
    // The current cell moved to (col, row): description, cost, code and availability of that
    // weapon; a row without a name clears them and leaves the check as it is.
    void selectCell(int col, int row);
    void setVerifyAvailability(bool verify);
    void setCodeTicked(int index, bool ticked);
    // "Add": a copy of the current row (see addWeapon).
    void addSelected();
    // The maximum of the progress bar Gauge1 for "Sort": the square of the table's row count.
    std::int64_t sortProgressMaximum() const;
    // "Sort": the table by its current column, title row in place. The current cell stays, and
    // description, cost, code and availability follow the weapon now standing in it. The
    // catalogs' observers hear of it.
    void sortByCurrentColumn();

private:
    void checkCurrentRow();
    void showCurrentRow();
    Sheet& sheet_;
    Catalogs& catalogs_;
};

// SkillDialog, "Learn Skills". The roll-modifier computation is Sheet::recalculateRollModifiers.
class SkillLearning {
public:
    static constexpr CatalogKind kind = CatalogKind::Skills;
    SkillLearning(Sheet& sheet, Catalogs& catalogs) : sheet_(sheet), catalogs_(catalogs) {}

    int selected = -1;           // ListBox1 selection (-1: none)
    std::string description;     // Memo1 (editable)
    std::string cost = "0";      // Edit1 "Cost" (editable)
    std::string field = "Feild"; // Edit2 "Feild" (editable): the class
    bool awarded = false;        // CheckBox1 "This skill was awarded at this level, so it is free"
    bool awardedVisible = false; // CheckBox1 shown
    bool levelReadOnly = false;  // SpinEdit1 locked at 1 (evolution mode)

    int level() const { return level_; } // SpinEdit1 "Level"
    // Sets the level (by the user or the program); a change runs levelChanged.
    void setLevel(int value);
    // The cost field follows the level: "0" in evolution mode, skillCost(level, 0) otherwise.
    void levelChanged();

    const Grid& table() const { return catalogs_.skills; } // StringGrid1; ListBox1

    // Drops the selection (clearing the description and field it showed), locks the level at 1
    // in evolution mode (unlocks it in creation mode), then loads "Skills.Dat". The cost field is
    // recomputed when the mode differs from the one it was last computed in, so it never shows
    // the other mode's price; a cost the user typed stays while the mode stays.
    void activate();
    void select(int position);
    // "Add": the selected skill at the level (see learnSkill); nothing without a selection or
    // when the selected entry is an empty one.
    InfoText addSelected();

private:
    void lockLevel();
    Sheet& sheet_;
    Catalogs& catalogs_;
    int level_ = 0;
    Mode costMode_ = Mode::Creation;
};

// EditSkillDialog, "Edit Skill".
// The upper bound of the Edit Skill level field, unless the edited skill already stands higher.
inline constexpr int kSkillEditLevelLimit = 20;

class SkillEditing {
public:
    SkillEditing();
    SkillEditing(const SkillEditing&) = delete;
    SkillEditing& operator=(const SkillEditing&) = delete;

    int row = 0;             // Edit3 (hidden): the skill table row being edited
    std::string skill;       // Edit1
    std::string skillClass;  // Edit2
    std::string description; // Memo1
    std::string freeLevel;   // Label1: "This Skill iS free till Level:" value, the NCSTL text
    IntField level{0, kSkillEditLevelLimit, 0}; // SpinEdit1 "Level", bounds free level to 20 (or the
                                                // skill's own level above 20); a change runs levelChanged
    std::string newCost = "0";                  // Edit4 "New Cost" (editable)
    int asp = 0;                                // SpinEdit2 "Acrued Skill Points"

    // Fills the dialog from the skill table row the Edit command chose (editSkill), and
    // computes the new cost for that skill even when the level did not change. A level above 20
    // lifts the level field's upper bound to it for this skill.
    void open(const SkillEditValues& values);
    // Sets the level's lower bound to the free level again.
    void activate();
    // New cost: skillCost(level, free level).
    void levelChanged();
    // "Save" (see saveSkillEdit). The dialog hides afterwards; a message means nothing was
    // written because the row no longer holds the skill.
    InfoText save(Sheet& sheet);
};

} // namespace folio
