#pragma once
// The sheet, the catalogs and the fifteen windows of the program, made once at start-up in window
// order. Every window holds a reference to this struct, through which its handlers reach the
// sheet, the catalogs and the other windows.
#include "core/catalog/Catalogs.h"
#include "core/sheet/Sheet.h"

#include <array>
#include <memory>

namespace folio {

class FormBase;
class MainWindow;
class AdvantageDialog;
class InfoBox;
class GearDialog;
class WeaponDialog;
class SkillDialog;
class PrintPreviewWindow;
class PrintDialog;
class EditSkillDialog;
class SkillPackagesDialog;
class SheetPrinter;
class SaveAsDialog;
class LoadDialog;
class ModeWindow;
class AcquiredPointsDialog;

struct Windows {
    Windows();
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // The character; it outlives the windows.
    Sheet sheet;
    // The catalog tables of the purchase dialogs, beside the character; they outlive the windows.
    // A dialog that shows a table observes them and shows each read of it by itself.
    Catalogs catalogs;

    std::unique_ptr<MainWindow> mainWindow;                     // "Main"
    std::unique_ptr<AdvantageDialog> advantageDialog;           // "Select Advantage To Add"
    std::unique_ptr<InfoBox> infoBox;                           // "Info"
    std::unique_ptr<GearDialog> gearDialog;                     // "Purchase Gear"
    std::unique_ptr<WeaponDialog> weaponDialog;                 // "Purchase Weapons"
    std::unique_ptr<SkillDialog> skillDialog;                   // "Learn Skills"
    std::unique_ptr<PrintPreviewWindow> printPreview;           // "Print Preview"
    std::unique_ptr<PrintDialog> printDialog;                   // "Print"
    std::unique_ptr<EditSkillDialog> editSkillDialog;           // "Edit Skill"
    std::unique_ptr<SkillPackagesDialog> skillPackagesDialog;   // "Skill Packages"
    std::unique_ptr<SheetPrinter> sheetPrinter;                 // "Print Data Set"
    std::unique_ptr<SaveAsDialog> saveAsDialog;                 // "Save As"
    std::unique_ptr<LoadDialog> loadDialog;                     // "Load"
    std::unique_ptr<ModeWindow> modeWindow;                     // "Mode"
    std::unique_ptr<AcquiredPointsDialog> acquiredPointsDialog; // "Aquired SP"

    // The fifteen windows in creation order.
    std::array<FormBase*, 15> forms() const;
};

// Creates the sheet and the fifteen windows in order, running each window's creation step right
// after the window is made (an error there is reported and start-up goes on). Shows nothing.
std::unique_ptr<Windows> createWindows();

} // namespace folio
