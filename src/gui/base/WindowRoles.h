#pragma once
// What a window may ask of the other windows, without knowing them: the window of a role (to show
// or hide it), the Info box, the catalog check, and the few commands that hand a value to another window. The
// list of windows (gui/Windows.h) answers; a window is given it when it is made.
#include "core/catalog/CatalogKinds.h"

#include <functional>
#include <string>
#include <utility>

namespace folio {

class FormBase;
class InfoBox;
struct AspEdit;
struct SkillEditValues;

// The fifteen windows by what they are for, in creation order (their objectNames are "Form1" to
// "Form15" in this order).
enum class WindowRole {
    Main,              // "Main"
    AdvantagePurchase, // "Select Advantage To Add"
    Info,              // "Info"
    GearPurchase,      // "Purchase Gear"
    WeaponPurchase,    // "Purchase Weapons"
    SkillPurchase,     // "Learn Skills"
    PrintPreview,      // "Print Preview"
    Print,             // "Print"
    EditSkill,         // "Edit Skill"
    SkillPackages,     // "Skill Packages"
    PrintDataSet,      // "Print Data Set"
    SaveAs,            // "Save As"
    Load,              // "Load"
    Mode,              // "Mode"
    AcquiredPoints,    // "Aquired SP"
};

class WindowRoles {
public:
    // The window of `role`; nullptr while it is not made yet or no longer there.
    virtual FormBase* window(WindowRole role) const = 0;

    // The Info box, which shows every message and description.
    virtual InfoBox& info() const = 0;

    // "Edit Skill", filled from the skill table row that "Edit" chose, shown with the focus.
    virtual void editSkill(const SkillEditValues& values) const = 0;
    // "Aquired SP", filled with the values of "Edit ASP", shown with the focus.
    virtual void editAcquiredPoints(const AspEdit& values) const = 0;

    // The print preview shown with the focus and the sheet drawn on it.
    virtual void previewSheet() const = 0;
    // The sheet printed as one job on the printer of the printer choice.
    virtual void printSheet() const = 0;
    // The resolution the print dialog shows (horizontal, vertical: its Edit1 and Edit2), as text.
    virtual std::pair<std::string, std::string> printResolution() const = 0;
    // "Save As" shown with the focus; once the character is saved there, `afterSaving` runs (not
    // when the window is closed without saving).
    virtual void saveAsThen(std::function<void()> afterSaving) const = 0;
    // Loads the character file `path` as the Load window's "Load" does (its questions, then the
    // load); the recent characters of the File menu come this way.
    virtual void loadCharacter(const std::string& path) const = 0;
    // "Catalog Check", the findings of the four catalogs, shown with the focus (a window of its
    // own beside the fifteen).
    virtual void showCatalogCheck() const = 0;
    // The catalog editor showing the catalog of `kind`, with the focus.
    virtual void editCatalog(CatalogKind kind) const = 0;
    // Before the program ends: true when the catalog editor holds no unsaved edits, or the player
    // saved them or let them go.
    virtual bool mayLeaveCatalogEdits() const = 0;

protected:
    ~WindowRoles() = default;
};

} // namespace folio
