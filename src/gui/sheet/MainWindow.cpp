#include "gui/sheet/MainWindow.h"

#include "core/catalog/CatalogListCommands.h"
#include "core/catalog/CatalogReader.h"
#include "core/persistence/CharacterDocument.h"
#include "core/sheet/Evolution.h"
#include "core/sheet/ListCommands.h"
#include "gui/base/ColumnFit.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/GridModel.h"
#include "gui/base/InfoBox.h"
#include "gui/base/IntSpinBox.h"
#include "gui/base/Questions.h"
#include "gui/base/ShownValues.h"
#include "gui/base/UndoShortcuts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include <initializer_list>
#include <iterator>
#include <map>
#include <string_view>
#include <type_traits>

namespace folio {

namespace {

// Column titles and display widths of the three sheet tables.
struct Column {
    std::string_view title;
    int width;
};

constexpr Column kWeaponColumns[] = {{"Weapon", 64}, {"Skill", 64}, {"Dmg", 40},   {"Sht", 16},  {"Med", 16},
                                     {"Lng", 16},    {"Ammo", 32},  {"Avail", 32}, {"Cost", 64}, {"Disc", 1}};
constexpr Column kSkillColumns[] = {{"Skill", 155}, {"Level", 32}, {"Cost", 32},  {"Mod Roll", 50},
                                    {"Class", 32},  {"Desc", 32},  {"NCSTL", 32}, {"ASP", 64}};
constexpr Column kGearColumns[] = {{"Qty", 24}, {"Item", 128}};

// The right-click menu of each control, in creation mode and in evolution mode.
struct Popup {
    const char* control;
    const char* creation;
    const char* evolution;
};
constexpr Popup kPopups[] = {
    {"ListBox1", "PopupMenu1", "PopupMenu6"},    {"StringGrid2", "PopupMenu4", "PopupMenu5"},
    {"GroupBox2", nullptr, "PopupMenu7"},        {"StringGrid3", "PopupMenu2", "PopupMenu2"},
    {"StringGrid1", "PopupMenu3", "PopupMenu3"},
};

const QColor kRed(Qt::red);

void setColumns(Grid& grid, QTableView* view, const Column* columns, std::size_t count)
{
    std::vector<std::string_view> titles;
    bool same = true;
    for (std::size_t c = 0; c < count; ++c) {
        titles.push_back(columns[c].title);
        same = same && grid.cell(static_cast<int>(c), 0) == columns[c].title;
    }
    // Titles that stand already are not written again, so the table's content counts as unchanged
    // and its view is not reset.
    if (!same)
        grid.setTitles(titles);
    std::vector<int> widths;
    for (std::size_t c = 0; c < count; ++c)
        widths.push_back(columns[c].width);
    ColumnFit::fit(view, widths);
}

template <class Field>
using FieldType = std::remove_cv_t<std::remove_reference_t<Field>>;

} // namespace

MainWindow::MainWindow(CharacterDocument& document, Catalogs& catalogs, const WindowRoles& roles)
    : FormBase(document.sheet(), roles), document_(document), catalogs_(catalogs),
      alive_(std::make_shared<bool>(true))
{
    Sheet& s = sheet();
    weaponModel = new GridModel(s.weapons, this);
    skillModel = new GridModel(s.skills, this);
    gearModel = new GridModel(s.gear, this);
    setupUi(this);
    followGrowth();
    bindControls();
    buildMenus();
    connectControls();
    addUndoShortcuts(*this);
    showSheet();

    std::weak_ptr<bool> alive = alive_;
    sheet().addObserver([this, alive] {
        if (auto a = alive.lock(); a && *a)
            showSheet();
    });
}

MainWindow::~MainWindow()
{
    *alive_ = false;
}

void MainWindow::bindControls()
{
    Sheet& s = sheet();
    Sheet::forEachField(s, [&](auto& field, const char* control) {
        QWidget* widget = findChild<QWidget*>(QLatin1String(control));
        Q_ASSERT(widget);
        fieldControls_.push_back(widget);
        if constexpr (std::is_same_v<FieldType<decltype(field)>, IntField>)
            static_cast<IntSpinBox*>(widget)->bind(s, field);
    });
    setRedText(Label21, true);

    attachTable(StringGrid1, weaponModel);
    attachTable(StringGrid2, skillModel);
    attachTable(StringGrid3, gearModel);

    // The three warning captions paint red when they fill their background.
    for (QLabel* caption : {Label29, Label32, Label35}) {
        QPalette p = caption->palette();
        p.setColor(QPalette::Window, kRed);
        caption->setPalette(p);
        // The red covers the caption, not the space up to its field.
        caption->resize(caption->sizeHint().width(), caption->height());
    }
}

void MainWindow::buildMenus()
{
    // The entries of the right-click menus in their order, each with its command; an entry
    // without a command is a submenu of that name, whose entries follow.
    struct Entry {
        const char* menu;
        const char* name;
        const char* caption;
        void (*command)(MainWindow&);
    };
    using W = MainWindow;
    static const Entry kEntries[] = {
        {"PopupMenu1", "Add1", "Add",
         [](W& w) {
             w.open(WindowRole::AdvantagePurchase);
             w.sheet().recalculateTotals();
         }},
        {"PopupMenu1", "Remove1", "Remove",
         [](W& w) { w.showInfo(removeAdvantage(w.sheet(), w.catalogs_)); }},
        {"PopupMenu1", "ClearAll1", "Clear All", [](W& w) { clearAdvantages(w.sheet()); }},
        {"PopupMenu1", "Info1", "Info",
         [](W& w) {
             // The Info box is up before the catalog is read, so a failure leaves it showing.
             w.roles().info().showFocused();
             w.showInfo(advantageInfo(w.sheet(), w.catalogs_));
         }},
        {"PopupMenu2", "Add2", "Add", [](W& w) { w.open(WindowRole::GearPurchase); }},
        {"PopupMenu2", "Remove2", "Remove", [](W& w) { w.showInfo(removeGear(w.sheet(), w.catalogs_)); }},
        {"PopupMenu2", "Clear1", "Clear", [](W& w) { clearGear(w.sheet(), w.catalogs_); }},
        {"PopupMenu2", "Info2", "Info",
         [](W& w) {
             w.roles().info().showFocused();
             w.showInfo(gearInfo(w.sheet(), w.catalogs_));
         }},
        {"PopupMenu3", "Add3", "Add", [](W& w) { w.open(WindowRole::WeaponPurchase); }},
        {"PopupMenu3", "Remove3", "Remove", [](W& w) { removeWeapon(w.sheet(), w.catalogs_); }},
        {"PopupMenu3", "Info3", "Info", [](W& w) { w.showInfo(weaponInfo(w.sheet())); }},
        {"PopupMenu3", "Clear2", "Clear", [](W& w) { clearWeapons(w.sheet(), w.catalogs_); }},
        // The weapon dialog's progress bar follows the sort without being shown.
        {"PopupMenu3", "Sort1", "Sort", [](W& w) { sortWeapons(w.sheet(), w.catalogs_.sortProgress); }},
        {"PopupMenu4", "Add4", "Add",
         [](W& w) {
             w.open(WindowRole::SkillPurchase);
             w.sheet().recalculateTotals();
         }},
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
         [](W& w) {
             w.open(WindowRole::AdvantagePurchase);
             w.sheet().recalculateTotals();
         }},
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
        connect(action, &QAction::triggered, this,
                [this, command = entry.command] { guarded(sheet(), [this, command] { command(*this); }); });
    }
}

void MainWindow::connectControls()
{
    // The buttons' commands.
    using W = MainWindow;
    static const std::pair<const char*, void (*)(MainWindow&)> kButtons[] = {
        {"Button1", [](W& w) { w.open(WindowRole::SaveAs); }},
        {"Button2", [](W& w) { w.open(WindowRole::Print); }},
        // "Load" reads the four catalogs again after showing the Load dialog, in the order
        // advantages, gear, weapons, skills; each replaces its table's content, and the dialogs
        // show the new content. A catalog that cannot be read stops there ("File not found"): the
        // ones after it are not read.
        {"Button3",
         [](W& w) {
             w.open(WindowRole::Load);
             reloadAllCatalogs(w.catalogs_);
         }},
        {"Button4", [](W& w) { w.close(); }},
        {"Button5", [](W& w) { w.showAbout(); }},
        {"Button6", [](W& w) { w.open(WindowRole::Mode); }},
        // "New": a fresh character, once a changed one was saved or let go.
        {"Button7", [](W& w) { w.newCharacter(); }},
    };
    for (const auto& [name, command] : kButtons)
        connect(findChild<QPushButton*>(QLatin1String(name)), &QPushButton::clicked, this,
                [this, command = command] { guarded(sheet(), [this, command] { command(*this); }); });

    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !syncing_)
            guarded(sheet(), [this] { sheet().standardSystemChosen(); });
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !syncing_)
            guarded(sheet(), [this] { sheet().tenPointSystemChosen(); });
    });

    for (QLineEdit* edit : {Edit11, Edit16, Edit17})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { textTyped(edit); });

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_)
            guarded(sheet(), [this, row] { sheet().advantageIndex = row; });
    });

    const std::pair<QTableView*, GridModel*> tables[] = {
        {StringGrid1, weaponModel}, {StringGrid2, skillModel}, {StringGrid3, gearModel}};
    for (const auto& [view, model] : tables) {
        GridModel* m = model;
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, m](const QModelIndex& current) { tableCurrentChanged(m, current); });
    }
    connect(StringGrid1, &QTableView::clicked, this, &MainWindow::StringGrid1Click);
    connect(StringGrid2, &QTableView::clicked, this, &MainWindow::StringGrid2Click);

    // A right click on a list or a table arrives in its viewport's coordinates.
    for (const Popup& popup : kPopups) {
        QWidget* control = findChild<QWidget*>(QLatin1String(popup.control));
        auto* area = qobject_cast<QAbstractScrollArea*>(control);
        connect(control, &QWidget::customContextMenuRequested, this,
                [this, control, area](const QPoint& pos) {
                    showPopup(control, area ? area->viewport()->mapTo(control, pos) : pos);
                });
    }
}

void MainWindow::textTyped(QLineEdit* edit)
{
    guarded(sheet(), [this, edit] {
        Sheet& s = sheet();
        std::string text = toCp1252(edit->text());
        if (edit == Edit11) {
            // Edit11Change: every change of the starting cash runs recalculateTotals.
            s.setStartingCash(std::move(text));
            return;
        }
        std::string& field = edit == Edit16 ? s.characterName : s.playerName;
        if (field == text)
            return;
        field = std::move(text);
        s.changed();
    });
}

void MainWindow::tableCurrentChanged(GridModel* model, const QModelIndex& current)
{
    if (syncing_ || !current.isValid())
        return;
    guarded(sheet(), [this, model, current] {
        // The model is a read-only view; the grid it shows belongs to the sheet.
        Grid* grid = model == weaponModel  ? &sheet().weapons
                     : model == skillModel ? &sheet().skills
                                           : &sheet().gear;
        grid->setCurrent(current.column(), model->gridRow(current));
    });
}

QMenu* MainWindow::popupMenuFor(const QWidget* control) const
{
    const bool evolution = sheet().mode == Mode::Evolution;
    for (const Popup& popup : kPopups) {
        if (control->objectName() != QLatin1String(popup.control))
            continue;
        const char* menu = evolution ? popup.evolution : popup.creation;
        return menu ? findChild<QMenu*>(QLatin1String(menu)) : nullptr;
    }
    return nullptr;
}

void MainWindow::showPopup(QWidget* control, const QPoint& pos)
{
    if (QMenu* menu = popupMenuFor(control))
        menu->popup(control->mapToGlobal(pos));
}

void MainWindow::initialize()
{
    writeTableTitles();
}

void MainWindow::activate()
{
    guarded(sheet(), [this] {
        writeTableTitles();
        showWeaponHint();
        sheet().recalculateTotals();
    });
}

void MainWindow::writeTableTitles()
{
    guarded(sheet(), [this] {
        Sheet& s = sheet();
        setColumns(s.weapons, StringGrid1, kWeaponColumns, std::size(kWeaponColumns));
        setColumns(s.skills, StringGrid2, kSkillColumns, std::size(kSkillColumns));
        setColumns(s.gear, StringGrid3, kGearColumns, std::size(kGearColumns));
        s.changed();
    });
}

void MainWindow::showWeaponHint()
{
    const Grid& g = sheet().weapons;
    StringGrid1->setToolTip(fromCp1252(g.cell(g.currentCol(), g.currentRow())));
}

void MainWindow::showSheet()
{
    const bool wasSyncing = syncing_;
    syncing_ = true;

    auto control = fieldControls_.begin();
    Sheet::forEachField(std::as_const(sheet()), [&](const auto& field, const char*) {
        QWidget* widget = *control++;
        using Field = FieldType<decltype(field)>;
        if constexpr (std::is_same_v<Field, IntField>) {
            static_cast<IntSpinBox*>(widget)->syncFromModel();
        } else if constexpr (std::is_same_v<Field, std::string>) {
            if (auto* label = qobject_cast<QLabel*>(widget))
                showText(label, field);
            else
                showText(static_cast<QLineEdit*>(widget), field);
        } else if constexpr (std::is_same_v<Field, bool>) {
            showWarning(widget, field);
        } else if constexpr (std::is_same_v<Field, PrioritySystem>) {
            const bool tenPoint = field == PrioritySystem::TenPoint;
            if (RadioButton1->isChecked() == tenPoint) {
                RadioButton1->setChecked(!tenPoint);
                RadioButton2->setChecked(tenPoint);
            }
            Label37->setVisible(tenPoint);
            Edit20->setVisible(tenPoint);
        } else {
            static_assert(std::is_same_v<Field, Mode>);
            const bool evolution = field == Mode::Evolution;
            GroupBox1->setVisible(!evolution);
            GroupBox4->setVisible(evolution);
        }
    });

    showList(ListBox1, sheet().advantages, sheet().advantageIndex);
    showTable(StringGrid1, weaponModel);
    showTable(StringGrid2, skillModel);
    showTable(StringGrid3, gearModel);

    syncing_ = wasSyncing;
}

void MainWindow::open(WindowRole role) const
{
    roles().window(role)->showFocused();
}

void MainWindow::showInfo(const InfoText& text) const
{
    if (text)
        roles().info().showMessage(*text, true);
}

void MainWindow::tellInfo(const InfoText& text) const
{
    if (text)
        roles().info().showMessage(*text, false);
}

void MainWindow::showAbout() const
{
    InfoBox& info = roles().info();
    info.showUnfocused();
    info.clearText();
    info.addLine("Kolossar Folioforge");
    info.addLine("Ver .96\xDF");
    info.addLine("A character sheet for Kolossar players:");
    info.addLine("build a pilot, buy the gear, print the sheet,");
    info.addLine("and keep the character growing after every game.");
}

void MainWindow::newCharacter()
{
    if (mayLeaveCharacter(document_, roles()))
        document_.newCharacter();
}

void MainWindow::followGrowth()
{
    // Of a larger window's growth, the weapon table StringGrid1 takes the left half of the width
    // and the skill table StringGrid2 the right half; both take the upper half of the height.
    follow(StringGrid1, {0, 0, 3, 3});
    follow(StringGrid2, {3, 0, 6, 3});
    // Below them, the advantage list ListBox1 and the gear table StringGrid3 share the lower half
    // of the height and two thirds of the width; the fields under the list stay under it, the
    // totals beside the gear table stay beside it, Button7 in the lower right corner.
    follow(ListBox1, {0, 3, 2, 6});
    follow(Panel1, {0, 6, 0, 6});
    for (QWidget* control : std::initializer_list<QWidget*>{Label26, Edit9, Label28, Edit5, Label29, Edit10})
        follow(control, {2, 6, 2, 6});
    follow(StringGrid3, {2, 3, 4, 6});
    for (QWidget* control : std::initializer_list<QWidget*>{Label27, Edit11, Label30, Edit6, Label31, Edit7,
                                                            Label32, Edit12, Label38, Edit16, Label39, Edit17,
                                                            Label33, Edit13, Label34, Edit8, Label35, Edit14})
        follow(control, {4, 3, 4, 3});
    follow(Button7, {6, 6, 6, 6});
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, whatever other windows are open, once a changed
    // character was saved or the user let it go.
    bool leave = false;
    guarded(sheet(), [this, &leave] { leave = mayLeaveCharacter(document_, roles()); });
    if (!leave) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::exit(0);
}

// ---- Table clicks ----

void MainWindow::StringGrid1Click()
{
    guarded(sheet(), [this] {
        StringGrid1->horizontalScrollBar()->setValue(0);
        showWeaponHint();
    });
}

void MainWindow::StringGrid2Click()
{
    guarded(sheet(), [this] { StringGrid2->horizontalScrollBar()->setValue(0); });
}

} // namespace folio
