// The commands of the main window: its buttons and the entries of its right-click menus, as one
// table; the menus, which a form cannot hold, are made from it.
#include "gui/sheet/MainWindow.h"

#include "core/catalog/CatalogListCommands.h"
#include "core/catalog/CatalogReader.h"
#include "core/sheet/Evolution.h"
#include "core/sheet/ListCommands.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/InfoBox.h"

#include <QMenu>
#include <QPushButton>

#include <map>
#include <string_view>

namespace folio {

void MainWindow::buildMenus()
{
    // The commands of the form's buttons (no menu), and the entries of the right-click menus in
    // their order, each with its command; an entry without a command is a submenu of that name,
    // whose entries follow.
    struct Entry {
        const char* menu;
        const char* name;
        const char* caption;
        void (*command)(MainWindow&);
    };
    using W = MainWindow;
    static const Entry kEntries[] = {
        {nullptr, "Button1", nullptr, [](W& w) { w.open(WindowRole::SaveAs); }},
        {nullptr, "Button2", nullptr, [](W& w) { w.open(WindowRole::Print); }},
        // "Load" reads the four catalogs again after showing the Load dialog, in the order
        // advantages, gear, weapons, skills; each replaces its table's content, and the dialogs
        // show the new content. A catalog that cannot be read stops there ("File not found"): the
        // ones after it are not read.
        {nullptr, "Button3", nullptr,
         [](W& w) {
             w.open(WindowRole::Load);
             reloadAllCatalogs(w.catalogs_);
         }},
        {nullptr, "Button4", nullptr, [](W& w) { w.close(); }},
        {nullptr, "Button5", nullptr, [](W& w) { w.showAbout(); }},
        {nullptr, "Button6", nullptr, [](W& w) { w.open(WindowRole::Mode); }},
        // "New": a fresh character, once a changed one was saved or let go.
        {nullptr, "Button7", nullptr, [](W& w) { w.newCharacter(); }},
        // The findings of the four catalogs, in a window of their own.
        {nullptr, "CheckCatalogsButton", nullptr, [](W& w) { w.roles().showCatalogCheck(); }},
        // The catalog editor, on the advantages (it offers the other three).
        {nullptr, "EditCatalogsButton", nullptr,
         [](W& w) { w.roles().editCatalog(CatalogKind::Advantages); }},
        {"PopupMenu1", "Add1", "Add", [](W& w) { w.openPurchase(WindowRole::AdvantagePurchase); }},
        {"PopupMenu1", "Remove1", "Remove",
         [](W& w) { w.showInfo(removeAdvantage(w.sheet(), w.catalogs_)); }},
        {"PopupMenu1", "ClearAll1", "Clear All", [](W& w) { clearAdvantages(w.sheet()); }},
        {"PopupMenu1", "Info1", "Info", [](W& w) { w.showCatalogInfo(advantageInfo); }},
        {"PopupMenu2", "Add2", "Add", [](W& w) { w.open(WindowRole::GearPurchase); }},
        {"PopupMenu2", "Remove2", "Remove", [](W& w) { w.showInfo(removeGear(w.sheet(), w.catalogs_)); }},
        {"PopupMenu2", "Clear1", "Clear", [](W& w) { clearGear(w.sheet(), w.catalogs_); }},
        {"PopupMenu2", "Info2", "Info", [](W& w) { w.showCatalogInfo(gearInfo); }},
        {"PopupMenu3", "Add3", "Add", [](W& w) { w.open(WindowRole::WeaponPurchase); }},
        {"PopupMenu3", "Remove3", "Remove", [](W& w) { removeWeapon(w.sheet(), w.catalogs_); }},
        {"PopupMenu3", "Info3", "Info", [](W& w) { w.showInfo(weaponInfo(w.sheet())); }},
        {"PopupMenu3", "Clear2", "Clear", [](W& w) { clearWeapons(w.sheet(), w.catalogs_); }},
        // The weapon dialog's progress bar follows the sort without being shown.
        {"PopupMenu3", "Sort1", "Sort", [](W& w) { sortWeapons(w.sheet(), w.catalogs_.sortProgress); }},
        {"PopupMenu4", "Add4", "Add", [](W& w) { w.openPurchase(WindowRole::SkillPurchase); }},
        {"PopupMenu4", "Delete1", "Delete", [](W& w) { deleteSkill(w.sheet()); }},
        {"PopupMenu4", "Clear3", "Clear", [](W& w) { clearSkills(w.sheet()); }},
        {"PopupMenu4", "Info4", "Info", [](W& w) { w.showInfo(skillInfo(w.sheet())); }},
        {"PopupMenu4", "EDit18", "Edit",
         [](W& w) {
             if (const auto values = editSkill(w.sheet()))
                 w.roles().editSkill(*values);
         }},
        {"PopupMenu4", "AddPackage1", "Add Package", [](W& w) { w.open(WindowRole::SkillPackages); }},
        {"PopupMenu5", "NewSkill1", "New Skill",
         [](W& w) { w.roles().window(WindowRole::SkillPurchase)->showUnfocused(); }},
        {"PopupMenu5", "SkillLevelUp1", "Skill Level Up", nullptr},
        {"SkillLevelUp1", "SkillandAp1", "Skill and Advancement Points",
         [](W& w) { w.tellInfo(skillAndAdvancementPoints(w.sheet())); }},
        {"SkillLevelUp1", "S1", "Only Skill Points", [](W& w) { w.tellInfo(onlySkillPoints(w.sheet())); }},
        {"SkillLevelUp1", "OnlyAdvancmentPoints1", "Only Advancment Points",
         [](W& w) { w.tellInfo(onlyAdvancementPoints(w.sheet())); }},
        {"PopupMenu5", "info1", "info", [](W& w) { w.showInfo(skillInfo(w.sheet())); }},
        {"PopupMenu5", "EditASP1", "Edit ASP",
         [](W& w) { w.roles().editAcquiredPoints(editAsp(w.sheet())); }},
        {"PopupMenu6", "MoreEdge1", "More Edge", [](W& w) { w.tellInfo(moreEdge(w.sheet())); }},
        {"PopupMenu6", "NewAdvantage1", "New Advantage",
         [](W& w) { w.openPurchase(WindowRole::AdvantagePurchase); }},
        {"PopupMenu7", "IncreaseBuild1", "Increase Build",
         [](W& w) { w.tellInfo(increaseBuild(w.sheet())); }},
        {"PopupMenu7", "IncreaseReflexes1", "Increase Reflexes",
         [](W& w) { w.tellInfo(increaseReflexes(w.sheet())); }},
        {"PopupMenu7", "IncreaseIntuition1", "Increase Intuition",
         [](W& w) { w.tellInfo(increaseIntuition(w.sheet())); }},
        {"PopupMenu7", "IncreaseLearn1", "Increase Learn",
         [](W& w) { w.tellInfo(increaseLearn(w.sheet())); }},
        {"PopupMenu7", "IncraseCharisma1", "Incrase Charisma",
         [](W& w) { w.tellInfo(increaseCharisma(w.sheet())); }},
    };

    std::map<std::string_view, QMenu*> menus;
    for (const Entry& entry : kEntries) {
        const auto run = [this, command = entry.command] {
            guarded(sheet(), [this, command] { command(*this); });
        };
        if (!entry.menu) {
            connect(findChild<QPushButton*>(QLatin1String(entry.name)), &QPushButton::clicked, this, run);
            continue;
        }
        QMenu*& menu = menus[entry.menu];
        if (!menu) {
            menu = new QMenu(this);
            menu->setObjectName(QLatin1String(entry.menu));
        }
        if (!entry.command) {
            QMenu* submenu = menu->addMenu(QString::fromLatin1(entry.caption));
            submenu->setObjectName(QLatin1String(entry.name));
            submenu->menuAction()->setObjectName(QLatin1String(entry.name));
            menus[entry.name] = submenu;
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(entry.caption));
        action->setObjectName(QLatin1String(entry.name));
        connect(action, &QAction::triggered, this, run);
    }
}

} // namespace folio
