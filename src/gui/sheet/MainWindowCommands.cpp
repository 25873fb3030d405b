// The commands of the main window: its buttons and the entries of its right-click menus, as one
// table; the menus, which a form cannot hold, are made from it.
#include "gui/sheet/MainWindow.h"

#include "core/catalog/CatalogListCommands.h"
#include "core/catalog/CatalogReader.h"
#include "core/sheet/Evolution.h"
#include "core/sheet/ListCommands.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/InfoBox.h"
#include "gui/persistence/NewWindow.h"
#include "gui/persistence/RecentCharacters.h"

#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include <map>
#include <string_view>
#include <utility>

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

namespace {

// A button or right-click command reached from the menu bar: `name` is the button or the entry of
// a right-click menu whose command it gives, in creation mode and in evolution mode (nullptr: the
// entry is not offered in that mode).
struct BarEntry {
    const char* action;
    const char* caption;
    QKeySequence keys;
    const char* creation;
    const char* evolution;
};

} // namespace

void MainWindow::buildMenuBar()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));

    // Each entry runs what its button or right-click entry runs: the same click, the same command.
    const auto addEntries = [this](QMenu* menu, std::initializer_list<BarEntry> entries) {
        for (const BarEntry& e : entries) {
            QAction* action = menu->addAction(QString::fromLatin1(e.caption));
            action->setObjectName(QLatin1String(e.action));
            action->setShortcut(e.keys);
            action->setShortcutContext(Qt::WindowShortcut);
            connect(action, &QAction::triggered, this, [this, e] {
                const char* name = sheet().mode == Mode::Evolution ? e.evolution : e.creation;
                if (auto* button = findChild<QPushButton*>(QLatin1String(name)))
                    button->click();
                else if (auto* entry = findChild<QAction*>(QLatin1String(name)))
                    entry->trigger();
            });
            barEntries_.push_back({action, e.creation, e.evolution});
            if (auto* button = findChild<QPushButton*>(QLatin1String(e.creation));
                button && !e.keys.isEmpty())
                button->setToolTip(
                    QStringLiteral("%1 (%2)").arg(button->text(), e.keys.toString(QKeySequence::NativeText)));
        }
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    addEntries(file, {{"NewAction", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), "Button7", "Button7"}});
    // Another program with a fresh sheet: a character of its own beside this one.
    QAction* window = file->addAction(QStringLiteral("New &Window"));
    window->setObjectName(QStringLiteral("NewWindowAction"));
    window->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    window->setShortcutContext(Qt::WindowShortcut);
    connect(window, &QAction::triggered, this, [] { openNewWindow(); });
    addEntries(file, {{"LoadAction", "&Load...", QKeySequence(Qt::CTRL | Qt::Key_O), "Button3", "Button3"}});
    recentMenu_ = file->addMenu(QStringLiteral("&Recent Characters"));
    recentMenu_->setObjectName(QStringLiteral("RecentMenu"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::showRecentCharacters);
    addEntries(file,
               {{"SaveAsAction", "Save &As...", QKeySequence(Qt::CTRL | Qt::Key_S), "Button1", "Button1"},
                {"PrintAction", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), "Button2", "Button2"}});
    // The print window's commands of files: "PDF..." (its button) and the sheet as text, with
    // the paper and the folders chosen there.
    struct PrintCommand {
        const char* action;
        const char* caption;
        const char* target; // the print window's button or action
    };
    for (const PrintCommand& c :
         {PrintCommand{"PdfAction", "P&DF...", "Button6"},
          PrintCommand{"CopyTextAction", "Copy as &Text", "CopyTextAction"},
          PrintCommand{"CopyMarkdownAction", "Copy as &Markdown", "CopyMarkdownAction"},
          PrintCommand{"SaveTextAction", "Save as Te&xt...", "SaveTextAction"},
          PrintCommand{"SaveMarkdownAction", "Save as Mar&kdown...", "SaveMarkdownAction"}}) {
        QAction* action = file->addAction(QString::fromLatin1(c.caption));
        action->setObjectName(QLatin1String(c.action));
        connect(action, &QAction::triggered, this, [this, target = QLatin1String(c.target)] {
            guarded(sheet(), [this, target] {
                const FormBase* print = roles().window(WindowRole::Print);
                if (auto* button = print->findChild<QPushButton*>(target))
                    button->click();
                else if (auto* command = print->findChild<QAction*>(target))
                    command->trigger();
            });
        });
    }
    file->addSeparator();
    addEntries(file, {{"QuitAction", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), "Button4", "Button4"}});

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // The keys' own actions (see addUndoShortcuts), so the menu names their keys.
    for (const auto& [name, caption] : {std::pair{"UndoAction", "&Undo"}, std::pair{"RedoAction", "&Redo"}}) {
        QAction* action = findChild<QAction*>(QLatin1String(name));
        action->setText(QString::fromLatin1(caption));
        edit->addAction(action);
    }

    characterMenu_ = bar->addMenu(QStringLiteral("&Character"));
    characterMenu_->setObjectName(QStringLiteral("CharacterMenu"));
    addEntries(characterMenu_, {{"AddAdvantageAction", "Add &Advantage...", {}, "Add1", "NewAdvantage1"},
                                {"AddGearAction", "Add &Gear...", {}, "Add2", "Add2"},
                                {"AddWeaponAction", "Add &Weapon...", {}, "Add3", "Add3"},
                                {"LearnSkillAction", "&Learn Skill...", {}, "Add4", "NewSkill1"},
                                {"SkillPackagesAction", "Skill &Packages...", {}, "AddPackage1", nullptr},
                                {"ModeAction", "&Mode...", {}, "Button6", "Button6"}});
    connect(characterMenu_, &QMenu::aboutToShow, this, &MainWindow::showCharacterMenu);
    connect(characterMenu_, &QMenu::aboutToHide, this, [this] {
        // The list commands leave once the menu has run the chosen one.
        QMetaObject::invokeMethod(
            this, [this] { dropListCommands(); }, Qt::QueuedConnection);
    });

    QMenu* catalogs = bar->addMenu(QStringLiteral("C&atalogs"));
    catalogs->setObjectName(QStringLiteral("CatalogsMenu"));
    addEntries(
        catalogs,
        {{"CheckCatalogsAction", "&Check Catalogs...", {}, "CheckCatalogsButton", "CheckCatalogsButton"},
         {"EditCatalogsAction", "&Edit Catalogs...", {}, "EditCatalogsButton", "EditCatalogsButton"}});

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    addEntries(help, {{"AboutAction", "&About", QKeySequence(Qt::Key_F1), "Button5", "Button5"}});

    // Shift+F10 opens the right-click menu of the list or table that has the focus, as the Menu
    // key does.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    menuKey->setContext(Qt::WindowShortcut);
    connect(menuKey, &QShortcut::activated, this, [this] { showPopupOfFocus(); });
}

QList<QAction*> MainWindow::characterActions() const
{
    QList<QAction*> actions;
    for (const char* name :
         {"NewAction", "NewWindowAction", "LoadAction", "SaveAsAction", "PrintAction", "QuitAction"})
        actions.push_back(findChild<QAction*>(QLatin1String(name)));
    return actions;
}

void MainWindow::showCharacterMenu()
{
    const bool evolution = sheet().mode == Mode::Evolution;
    for (const BarCommand& c : barEntries_)
        c.action->setEnabled((evolution ? c.evolution : c.creation) != nullptr);
    dropListCommands();
    // Below the purchases, the commands of the list or table that has the focus, as its right-click
    // menu offers them.
    QWidget* control = focusedListControl();
    QMenu* popup = control ? popupMenuFor(control) : nullptr;
    if (!popup)
        return;
    listSection_ = characterMenu_->addSection(listTitle(control));
    for (QAction* action : popup->actions()) {
        characterMenu_->addAction(action);
        listCommands_.push_back(action);
    }
}

void MainWindow::dropListCommands()
{
    // The commands stay their right-click menu's; the section was the Character menu's own.
    for (QAction* action : listCommands_)
        characterMenu_->removeAction(action);
    listCommands_.clear();
    delete std::exchange(listSection_, nullptr);
}

void MainWindow::showRecentCharacters()
{
    recentMenu_->clear();
    const std::vector<std::string> recent = recentCharacters();
    if (recent.empty()) {
        recentMenu_->addAction(QStringLiteral("No recent characters"))->setEnabled(false);
        return;
    }
    int number = 0;
    for (const std::string& path : recent) {
        const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
        QAction* action =
            recentMenu_->addAction(QStringLiteral("&%1 %2")
                                       .arg(++number % 10)
                                       .arg(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        connect(action, &QAction::triggered, this,
                [this, path] { guarded(sheet(), [this, &path] { roles().loadCharacter(path); }); });
    }
}

} // namespace folio
