#include "gui/Windows.h"

#include "gui/Keyboard.h"

#include "gui/base/ErrorReport.h"
#include "gui/base/FormBase.h"
#include "gui/base/InfoBox.h"
#include "gui/base/UndoShortcuts.h"
#include "gui/catalog/AdvantageDialog.h"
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

namespace folio {

Windows::Windows() = default;

Windows::~Windows()
{
    // Later windows go first; the catalogs and the sheet go last, after every window that observes
    // them.
    acquiredPointsDialog.reset();
    modeWindow.reset();
    loadDialog.reset();
    saveAsDialog.reset();
    sheetPrinter.reset();
    skillPackagesDialog.reset();
    editSkillDialog.reset();
    printDialog.reset();
    printPreview.reset();
    skillDialog.reset();
    weaponDialog.reset();
    gearDialog.reset();
    infoBox.reset();
    advantageDialog.reset();
    mainWindow.reset();
}

std::array<FormBase*, 15> Windows::forms() const
{
    return {mainWindow.get(),          advantageDialog.get(), infoBox.get(),
            gearDialog.get(),          weaponDialog.get(),    skillDialog.get(),
            printPreview.get(),        printDialog.get(),     editSkillDialog.get(),
            skillPackagesDialog.get(), sheetPrinter.get(),    saveAsDialog.get(),
            loadDialog.get(),          modeWindow.get(),      acquiredPointsDialog.get()};
}

namespace {

template <class Form>
void create(Windows& w, std::unique_ptr<Form>& slot)
{
    slot = std::make_unique<Form>(w);
    Form* form = slot.get();
    guarded(w.sheet, [form] { form->initialize(); });
}

} // namespace

std::unique_ptr<Windows> createWindows()
{
    auto w = std::make_unique<Windows>();
    create(*w, w->mainWindow);
    create(*w, w->advantageDialog);
    create(*w, w->infoBox);
    create(*w, w->gearDialog);
    create(*w, w->weaponDialog);
    create(*w, w->skillDialog);
    create(*w, w->printPreview);
    create(*w, w->printDialog);
    create(*w, w->editSkillDialog);
    create(*w, w->skillPackagesDialog);
    create(*w, w->sheetPrinter);
    create(*w, w->saveAsDialog);
    create(*w, w->loadDialog);
    create(*w, w->modeWindow);
    create(*w, w->acquiredPointsDialog);
    // The windows that edit the sheet undo and redo its commands.
    for (FormBase* form : std::initializer_list<FormBase*>{
             w->mainWindow.get(), w->advantageDialog.get(), w->gearDialog.get(), w->weaponDialog.get(),
             w->skillDialog.get(), w->editSkillDialog.get(), w->skillPackagesDialog.get(),
             w->modeWindow.get(), w->acquiredPointsDialog.get()})
        addUndoShortcuts(*form);
    installKeyboard(*w);
    return w;
}

} // namespace folio
