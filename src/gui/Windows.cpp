/*
 * Wires up the keyboard once the windows exist, then passes requests from one window to the window
 * that serves them. Callers can go through the WindowRoles interface, so they need not know the
 * serving window's type. The caller of createWindows owns the whole set.
 */
#include "gui/Windows.h"

#include "gui/base/Keyboard.h"

namespace folio {

Windows::Windows()
{
    // forms() holds only the fifteen listed windows, so the catalog check and editor get their
    // keys separately below.
    installKeyboard(forms(), mainWindow->characterActions());
    installDialogKeys(catalogCheck.get(), catalogCheck->Button2); // Close
    addCharacterKeys(*catalogCheck, mainWindow->characterActions());
    // Enter edits a cell or finds a name there; it saves nothing by itself.
    installDialogKeys(catalogEditor.get(), nullptr);
}

void Windows::editCatalog(CatalogKind kind) const
{
    catalogEditor->edit(kind);
}

bool Windows::mayLeaveCatalogEdits() const
{
    return catalogEditor->mayLeaveEdits();
}

void Windows::loadCharacter(const std::string& path) const
{
    loadDialog->loadFile(path);
}

void Windows::showCatalogCheck() const
{
    catalogCheck->showFocused(); // it checks at its activation
}

void Windows::editSkill(const SkillEditValues& values) const
{
    editSkillDialog->open(values);
    editSkillDialog->showFocused();
}

void Windows::editAcquiredPoints(const AspEdit& values) const
{
    acquiredPointsDialog->open(values);
}

void Windows::previewSheet() const
{
    printPreview->showFocused();
    printPreview->buildSheet();
}

void Windows::printSheet() const
{
    sheetPrinter->buildSheet();
}

std::pair<std::string, std::string> Windows::printResolution() const
{
    // The cast relies on the Print slot holding the PrintDialog. That slot is null until the
    // dialog is made, which yields two empty texts.
    auto* dialog = static_cast<PrintDialog*>(window(WindowRole::Print));
    return dialog ? dialog->resolutionTexts() : std::pair<std::string, std::string>();
}

void Windows::saveAsThen(std::function<void()> afterSaving) const
{
    saveAsDialog->openThen(std::move(afterSaving));
}

std::unique_ptr<Windows> createWindows()
{
    return std::make_unique<Windows>();
}

} // namespace folio
