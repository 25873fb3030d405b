#pragma once
// The program's character, catalogs and fifteen windows, made once at start-up. This is the one
// list of the windows: they are members below in creation order (WindowRole's order), so each is
// made, and its creation step run, before the next, and they go in the reverse order. Everything
// that needs all windows takes them from forms(). Each window is given, when made, the few
// collaborators it calls; the list answers what a window asks of the others (WindowRoles).
#include "core/catalog/Catalogs.h"
#include "core/persistence/CharacterDocument.h"
#include "gui/ExportFormats.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/InfoBox.h"
#include "gui/base/WindowRoles.h"
#include "gui/catalog/AdvantageDialog.h"
#include "gui/catalog/CatalogCheckWindow.h"
#include "gui/catalog/CatalogEditorWindow.h"
#include "gui/catalog/EditSkillDialog.h"
#include "gui/catalog/GearDialog.h"
#include "gui/catalog/SkillDialog.h"
#include "gui/catalog/WeaponDialog.h"
#include "gui/packages/SkillPackagesDialog.h"
#include "gui/persistence/LoadDialog.h"
#include "gui/persistence/SaveAsDialog.h"
#include "gui/printing/PrintDialog.h"
#include "gui/printing/PrintPreviewWindow.h"
#include "gui/printing/SheetPrinter.h"
#include "gui/sheet/AcquiredPointsDialog.h"
#include "gui/sheet/MainWindow.h"
#include "gui/sheet/ModeWindow.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

namespace folio {

struct Windows;

// One window of the list: made with its collaborators, its creation step run at once (an error
// there is reported and start-up goes on), and entered in the list under the next role.
template <class Form>
class Window {
public:
    template <class... Collaborators>
    Window(Windows& list, Collaborators&... collaborators);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Form* get() const noexcept { return form_.get(); }
    Form* operator->() const noexcept { return form_.get(); }
    Form& operator*() const noexcept { return *form_; }
    bool operator==(std::nullptr_t) const noexcept { return !form_; }

private:
    Windows& list_;
    std::size_t role_;
    std::unique_ptr<Form> form_;
};

struct Windows final : WindowRoles {
    Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // The catalog tables of the purchase dialogs, beside the character; they outlive the windows.
    // A dialog that shows a table observes them and shows each read of it by itself.
    Catalogs catalogs;
    // The character; it outlives the windows.
    CharacterDocument document{catalogs};
    Sheet& sheet = document.sheet();
    // The formats a sheet can be exported as.
    const SheetExports& exports = exportFormats();

private:
    // The windows by role, as they are made (declared before them, so it outlives them).
    std::array<FormBase*, 15> forms_{};
    std::size_t made_ = 0;
    template <class Form>
    friend class Window;

public:
    Window<MainWindow> mainWindow{*this, document, catalogs, *this};        // "Main"
    Window<AdvantageDialog> advantageDialog{*this, sheet, catalogs, *this}; // "Select Advantage To Add"
    Window<InfoBox> infoBox{*this, sheet, *this};                           // "Info"
    Window<GearDialog> gearDialog{*this, sheet, catalogs, *this};           // "Purchase Gear"
    Window<WeaponDialog> weaponDialog{*this, sheet, catalogs, *this};       // "Purchase Weapons"
    Window<SkillDialog> skillDialog{*this, sheet, catalogs, *this};         // "Learn Skills"
    Window<PrintPreviewWindow> printPreview{*this, sheet, *this};           // "Print Preview"
    Window<PrintDialog> printDialog{*this, sheet, exports, *this};          // "Print"
    Window<EditSkillDialog> editSkillDialog{*this, sheet, *this};           // "Edit Skill"
    Window<SkillPackagesDialog> skillPackagesDialog{*this, sheet, catalogs, *this}; // "Skill Packages"
    Window<SheetPrinter> sheetPrinter{*this, sheet, *this};                         // "Print Data Set"
    Window<SaveAsDialog> saveAsDialog{*this, document, *this};                      // "Save As"
    Window<LoadDialog> loadDialog{*this, document, *this};                          // "Load"
    Window<ModeWindow> modeWindow{*this, sheet, *this};                             // "Mode"
    Window<AcquiredPointsDialog> acquiredPointsDialog{*this, sheet, *this};         // "Aquired SP"
    // Beside the fifteen: the findings of the catalog check, "Catalog Check".
    std::unique_ptr<CatalogCheckWindow> catalogCheck = std::make_unique<CatalogCheckWindow>(sheet, *this);
    // Beside the fifteen: the catalog editor, "Catalog Editor".
    std::unique_ptr<CatalogEditorWindow> catalogEditor = std::make_unique<CatalogEditorWindow>(sheet, *this);

    // The fifteen windows in creation order.
    std::span<FormBase* const> forms() const noexcept { return forms_; }

    // ---- WindowRoles ----
    FormBase* window(WindowRole role) const override { return forms_[static_cast<std::size_t>(role)]; }
    InfoBox& info() const override { return *infoBox; }
    void editSkill(const SkillEditValues& values) const override;
    void editAcquiredPoints(const AspEdit& values) const override;
    void previewSheet() const override;
    void printSheet() const override;
    std::pair<std::string, std::string> printResolution() const override;
    void saveAsThen(std::function<void()> afterSaving) const override;
    void loadCharacter(const std::string& path) const override;
    void showCatalogCheck() const override;
    void editCatalog(CatalogKind kind) const override;
    bool mayLeaveCatalogEdits() const override;
};

template <class Form>
template <class... Collaborators>
Window<Form>::Window(Windows& list, Collaborators&... collaborators)
    : list_(list), role_(list.made_++), form_(std::make_unique<Form>(collaborators...))
{
    list_.forms_.at(role_) = form_.get(); // a window beyond the roles stops here
    Form* form = form_.get();
    guarded(list_.sheet, [form] { form->initialize(); });
}

template <class Form>
Window<Form>::~Window()
{
    list_.forms_[role_] = nullptr;
}

// Creates the character and the fifteen windows in order, with the keyboard of every window.
// Shows nothing.
std::unique_ptr<Windows> createWindows();

} // namespace folio
