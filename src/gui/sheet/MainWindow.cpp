#include "gui/sheet/MainWindow.h"

#include "core/catalog/CatalogListCommands.h"
#include "core/catalog/CatalogReader.h"
#include "core/sheet/ListCommands.h"
#include "core/sheet/Sheet.h"
#include "gui/Windows.h"
#include "gui/base/ColumnFit.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/GridModel.h"
#include "gui/base/InfoBox.h"
#include "gui/base/IntSpinBox.h"
#include "gui/catalog/AdvantageDialog.h"
#include "gui/catalog/CatalogViews.h"
#include "gui/catalog/EditSkillDialog.h"
#include "gui/catalog/GearDialog.h"
#include "gui/catalog/SkillDialog.h"
#include "gui/catalog/WeaponDialog.h"
#include "gui/packages/SkillPackagesDialog.h"
#include "gui/persistence/LoadDialog.h"
#include "gui/persistence/Questions.h"
#include "gui/persistence/SaveAsDialog.h"
#include "gui/printing/PrintDialog.h"
#include "gui/sheet/AcquiredPointsDialog.h"
#include "gui/sheet/ModeWindow.h"

#include <QAction>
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
#include <string_view>
#include <vector>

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

const QColor kRed(Qt::red);

QAction* addItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu* makeMenu(QWidget* parent, const char* name)
{
    auto* m = new QMenu(parent);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

void showText(QLabel* label, const std::string& text)
{
    const QString t = fromCp1252(text);
    if (label->text() != t)
        label->setText(t);
}

// Red text, or the style's normal text colour.
void setRedText(QWidget* w, bool red)
{
    const QPalette normal = QApplication::palette(w);
    const QColor text = red ? kRed : normal.color(QPalette::Text);
    const QColor windowText = red ? kRed : normal.color(QPalette::WindowText);
    QPalette p = w->palette();
    if (p.color(QPalette::Text) == text && p.color(QPalette::WindowText) == windowText)
        return;
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, windowText);
    w->setPalette(p);
}

// A caption with a red background, or none (the window's face shows through).
void setRedBackground(QLabel* label, bool red)
{
    if (label->autoFillBackground() != red)
        label->setAutoFillBackground(red);
}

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

} // namespace

MainWindow::MainWindow(Windows& windows) : FormBase(windows), alive_(std::make_shared<bool>(true))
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
    UpdateFromSheet();

    std::weak_ptr<bool> alive = alive_;
    sheet().addObserver([this, alive] {
        if (auto a = alive.lock(); a && *a)
            UpdateFromSheet();
    });
}

MainWindow::~MainWindow()
{
    *alive_ = false;
}

void MainWindow::bindControls()
{
    Sheet& s = sheet();
    const auto priorities = s.priorities();
    IntSpinBox* const priorityFields[] = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5};
    for (std::size_t i = 0; i < std::size(priorityFields); ++i)
        priorityFields[i]->bind(s, *priorities[i]);
    const auto attributes = s.attributes();
    IntSpinBox* const attributeFields[] = {SpinEdit6, SpinEdit7, SpinEdit8, SpinEdit9, SpinEdit10};
    for (std::size_t i = 0; i < std::size(attributeFields); ++i)
        attributeFields[i]->bind(s, *attributes[i]);
    SpinEdit11->bind(s, s.advancementTotal);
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
    PopupMenu1 = makeMenu(this, "PopupMenu1");
    Add1 = addItem(PopupMenu1, "Add1", "Add");
    Remove1 = addItem(PopupMenu1, "Remove1", "Remove");
    ClearAll1 = addItem(PopupMenu1, "ClearAll1", "Clear All");
    Info1 = addItem(PopupMenu1, "Info1", "Info");

    PopupMenu2 = makeMenu(this, "PopupMenu2");
    Add2 = addItem(PopupMenu2, "Add2", "Add");
    Remove2 = addItem(PopupMenu2, "Remove2", "Remove");
    Clear1 = addItem(PopupMenu2, "Clear1", "Clear");
    Info2 = addItem(PopupMenu2, "Info2", "Info");

    PopupMenu3 = makeMenu(this, "PopupMenu3");
    Add3 = addItem(PopupMenu3, "Add3", "Add");
    Remove3 = addItem(PopupMenu3, "Remove3", "Remove");
    Info3 = addItem(PopupMenu3, "Info3", "Info");
    Clear2 = addItem(PopupMenu3, "Clear2", "Clear");
    Sort1 = addItem(PopupMenu3, "Sort1", "Sort");

    PopupMenu4 = makeMenu(this, "PopupMenu4");
    Add4 = addItem(PopupMenu4, "Add4", "Add");
    Delete1 = addItem(PopupMenu4, "Delete1", "Delete");
    Clear3 = addItem(PopupMenu4, "Clear3", "Clear");
    Info4 = addItem(PopupMenu4, "Info4", "Info");
    EDit18 = addItem(PopupMenu4, "EDit18", "Edit");
    AddPackage1 = addItem(PopupMenu4, "AddPackage1", "Add Package");

    PopupMenu5 = makeMenu(this, "PopupMenu5");
    NewSkill1 = addItem(PopupMenu5, "NewSkill1", "New Skill");
    SkillLevelUp1 = makeMenu(PopupMenu5, "SkillLevelUp1");
    SkillLevelUp1->setTitle(QStringLiteral("Skill Level Up"));
    SkillLevelUp1->menuAction()->setObjectName(QStringLiteral("SkillLevelUp1"));
    PopupMenu5->addMenu(SkillLevelUp1);
    SkillandAp1 = addItem(SkillLevelUp1, "SkillandAp1", "Skill and Advancement Points");
    S1 = addItem(SkillLevelUp1, "S1", "Only Skill Points");
    OnlyAdvancmentPoints1 = addItem(SkillLevelUp1, "OnlyAdvancmentPoints1", "Only Advancment Points");
    info1 = addItem(PopupMenu5, "info1", "info");
    EditASP1 = addItem(PopupMenu5, "EditASP1", "Edit ASP");

    PopupMenu6 = makeMenu(this, "PopupMenu6");
    MoreEdge1 = addItem(PopupMenu6, "MoreEdge1", "More Edge");
    NewAdvantage1 = addItem(PopupMenu6, "NewAdvantage1", "New Advantage");

    PopupMenu7 = makeMenu(this, "PopupMenu7");
    IncreaseBuild1 = addItem(PopupMenu7, "IncreaseBuild1", "Increase Build");
    IncreaseReflexes1 = addItem(PopupMenu7, "IncreaseReflexes1", "Increase Reflexes");
    IncreaseIntuition1 = addItem(PopupMenu7, "IncreaseIntuition1", "Increase Intuition");
    IncreaseLearn1 = addItem(PopupMenu7, "IncreaseLearn1", "Increase Learn");
    IncraseCharisma1 = addItem(PopupMenu7, "IncraseCharisma1", "Incrase Charisma");

    const std::pair<QAction*, void (MainWindow::*)()> bindings[] = {
        {Add1, &MainWindow::Add1Click},
        {Remove1, &MainWindow::Remove1Click},
        {ClearAll1, &MainWindow::ClearAll1Click},
        {Info1, &MainWindow::Info1Click},
        {Add2, &MainWindow::Add2Click},
        {Remove2, &MainWindow::Remove2Click},
        {Clear1, &MainWindow::Clear1Click},
        {Info2, &MainWindow::Info2Click},
        {Add3, &MainWindow::Add3Click},
        {Remove3, &MainWindow::Remove3Click},
        {Info3, &MainWindow::Info3Click},
        {Clear2, &MainWindow::Clear2Click},
        {Sort1, &MainWindow::Sort1Click},
        {Add4, &MainWindow::Add4Click},
        {Delete1, &MainWindow::Delete1Click},
        {Clear3, &MainWindow::Clear3Click},
        {Info4, &MainWindow::Info4Click},
        {EDit18, &MainWindow::EDit18Click},
        {AddPackage1, &MainWindow::AddPackage1Click},
        {NewSkill1, &MainWindow::NewSkill1Click},
        {SkillandAp1, &MainWindow::SkillandAp1Click},
        {S1, &MainWindow::S1Click},
        {OnlyAdvancmentPoints1, &MainWindow::OnlyAdvancmentPoints1Click},
        {info1, &MainWindow::Info4Click},
        {EditASP1, &MainWindow::EditASP1Click},
        {MoreEdge1, &MainWindow::MoreEdge1Click},
        {NewAdvantage1, &MainWindow::Add1Click},
        {IncreaseBuild1, &MainWindow::IncreaseBuild1Click},
        {IncreaseReflexes1, &MainWindow::IncreaseReflexes1Click},
        {IncreaseIntuition1, &MainWindow::IncreaseIntuition1Click},
        {IncreaseLearn1, &MainWindow::IncreaseLearn1Click},
        {IncraseCharisma1, &MainWindow::IncraseCharisma1Click},
    };
    for (const auto& [action, slot] : bindings)
        connect(action, &QAction::triggered, this, slot);
}

void MainWindow::connectControls()
{
    connect(Button1, &QPushButton::clicked, this, &MainWindow::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &MainWindow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &MainWindow::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &MainWindow::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &MainWindow::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &MainWindow::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &MainWindow::Button7Click);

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
        QTableView* v = view;
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& pos) { showPopup(v, v->viewport()->mapTo(v, pos)); });
    }
    connect(StringGrid1, &QTableView::clicked, this, &MainWindow::StringGrid1Click);
    connect(StringGrid2, &QTableView::clicked, this, &MainWindow::StringGrid2Click);

    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showPopup(ListBox1, ListBox1->viewport()->mapTo(ListBox1, pos)); });
    connect(GroupBox2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showPopup(GroupBox2, pos); });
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
    if (control == ListBox1)
        return evolution ? PopupMenu6 : PopupMenu1;
    if (control == StringGrid2)
        return evolution ? PopupMenu5 : PopupMenu4;
    if (control == GroupBox2)
        return evolution ? PopupMenu7 : nullptr;
    if (control == StringGrid3)
        return PopupMenu2;
    if (control == StringGrid1)
        return PopupMenu3;
    return nullptr;
}

void MainWindow::showPopup(QWidget* control, const QPoint& pos)
{
    if (QMenu* menu = popupMenuFor(control))
        menu->popup(control->mapToGlobal(pos));
}

void MainWindow::initialize()
{
    SetTableTitles();
}

void MainWindow::activate()
{
    guarded(sheet(), [this] {
        SetTableTitles();
        showWeaponHint();
        sheet().recalculateTotals();
    });
}

void MainWindow::SetTableTitles()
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

void MainWindow::syncTable(QTableView* view, GridModel* model)
{
    // A table whose content did not change is left alone; one that changed is shown anew and
    // stays scrolled where the player left it.
    QScrollBar* vertical = view->verticalScrollBar();
    QScrollBar* horizontal = view->horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    const bool reset = model->refreshIfChanged();
    const Grid& g = model->grid();
    const QModelIndex current = model->indexOf(g.currentCol(), g.currentRow());
    if (current.isValid() && view->currentIndex() != current) {
        // The cell of an empty table is current without being highlighted.
        view->selectionModel()->setCurrentIndex(current, g.isEmpty() ? QItemSelectionModel::NoUpdate
                                                                     : QItemSelectionModel::ClearAndSelect);
    }
    if (reset) {
        ColumnFit::refit(view);
        vertical->setValue(top);
        horizontal->setValue(left);
    }
}

void MainWindow::syncAdvantageList()
{
    const auto& entries = sheet().advantages;
    bool same = ListBox1->count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < ListBox1->count(); ++i)
        same = ListBox1->item(i)->text() == shownText(entries[static_cast<std::size_t>(i)]);
    if (!same) {
        ListBox1->clear();
        for (const auto& entry : entries)
            ListBox1->addItem(shownText(entry));
    }
    const int index = sheet().advantageIndex;
    if (ListBox1->currentRow() != index) {
        if (index >= 0 && index < ListBox1->count())
            ListBox1->setCurrentRow(index);
        else
            ListBox1->setCurrentRow(-1);
    }
}

void MainWindow::UpdateFromSheet()
{
    const Sheet& s = sheet();
    const bool wasSyncing = syncing_;
    syncing_ = true;

    // Priorities
    IntSpinBox* priorities[] = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5};
    for (std::size_t i = 0; i < 5; ++i) {
        priorities[i]->syncFromModel();
        setRedText(priorities[i], s.priorityRed[i]);
    }
    showText(Label6, s.race);
    showText(Label7, s.attributePool);
    showText(Label8, s.skillPool);
    showText(Label9, s.advantagePool);
    showText(Label10, s.ironstriderClass);
    const bool tenPoint = s.prioritySystem == PrioritySystem::TenPoint;
    if (RadioButton1->isChecked() == tenPoint) {
        RadioButton1->setChecked(!tenPoint);
        RadioButton2->setChecked(tenPoint);
    }
    showText(Edit20, s.pointsUsed);
    setRedText(Edit20, s.pointsUsedRed);
    Label37->setVisible(tenPoint);
    Edit20->setVisible(tenPoint);

    // Attributes and characteristics
    for (IntSpinBox* spin : {SpinEdit6, SpinEdit7, SpinEdit8, SpinEdit9, SpinEdit10})
        spin->syncFromModel();
    QLabel* modifiers[] = {Label16, Label17, Label18, Label19, Label20};
    for (std::size_t i = 0; i < 5; ++i)
        showText(modifiers[i], s.raceModifiers[i]);
    showText(Label21, s.limitWarning);
    showText(Edit1, s.athletic);
    showText(Edit2, s.physical);
    showText(Edit3, s.mental);
    showText(Edit4, s.social);

    // Advantages, Edge, money, skill points, names
    syncAdvantageList();
    showText(Edit9, s.advantagePointsTotal);
    showText(Edit5, s.advantagePointsUsed);
    showText(Edit10, s.advantagePointsRemaining);
    setRedBackground(Label29, s.advantageRemainingRed);
    showText(Edit15, s.edge);
    showText(Edit11, s.startingCash);
    showText(Edit6, s.gearMoney);
    showText(Edit7, s.weaponMoney);
    showText(Edit12, s.cashRemaining);
    setRedBackground(Label32, s.cashRemainingRed);
    showText(Edit13, s.skillPointsTotal);
    showText(Edit8, s.skillPointsUsed);
    showText(Edit14, s.skillPointsRemaining);
    setRedBackground(Label35, s.skillRemainingRed);
    showText(Edit16, s.characterName);
    showText(Edit17, s.playerName);

    // Advancement points, hidden fields
    SpinEdit11->syncFromModel();
    showText(Edit21, s.advancementUsed);
    showText(Edit22, s.advancementLeft);
    showText(Edit19, s.printerChoice);

    // Mode
    const bool evolution = s.mode == Mode::Evolution;
    GroupBox1->setVisible(!evolution);
    GroupBox4->setVisible(evolution);

    // Tables
    syncTable(StringGrid1, weaponModel);
    syncTable(StringGrid2, skillModel);
    syncTable(StringGrid3, gearModel);

    syncing_ = wasSyncing;
}

void MainWindow::reloadCatalogsForLoad()
{
    guarded(sheet(), [this] { reloadAllCatalogs(catalogs()); });
}

void MainWindow::showInfo(const InfoText& text)
{
    if (text)
        windows().infoBox->showMessage(*text, true);
}

// ---- Buttons ----

void MainWindow::Button1Click()
{
    guarded(sheet(), [this] { windows().saveAsDialog->showFocused(); });
}

void MainWindow::Button2Click()
{
    guarded(sheet(), [this] { windows().printDialog->showFocused(); });
}

void MainWindow::Button3Click()
{
    guarded(sheet(), [this] {
        windows().loadDialog->showFocused();
        reloadCatalogsForLoad();
    });
}

void MainWindow::Button4Click()
{
    guarded(sheet(), [this] { close(); });
}

void MainWindow::Button5Click()
{
    guarded(sheet(), [this] {
        InfoBox& info = *windows().infoBox;
        info.showUnfocused();
        info.clearText();
        info.addLine("Kolossar Folioforge");
        info.addLine("Ver .96\xDF");
        info.addLine("A character sheet for Kolossar players:");
        info.addLine("build a pilot, buy the gear, print the sheet,");
        info.addLine("and keep the character growing after every game.");
    });
}

void MainWindow::Button6Click()
{
    guarded(sheet(), [this] { windows().modeWindow->showFocused(); });
}

void MainWindow::Button7Click()
{
    guarded(sheet(), [this] {
        if (mayLeaveCharacter(windows()))
            sheet().newCharacter();
    });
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
    guarded(sheet(), [this, &leave] { leave = mayLeaveCharacter(windows()); });
    if (!leave) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::exit(0);
}

// ---- Menu commands that open a window ----

void MainWindow::Add1Click()
{
    guarded(sheet(), [this] {
        windows().advantageDialog->showFocused();
        sheet().recalculateTotals();
    });
}

void MainWindow::Add2Click()
{
    guarded(sheet(), [this] { windows().gearDialog->showFocused(); });
}

void MainWindow::Add3Click()
{
    guarded(sheet(), [this] { windows().weaponDialog->showFocused(); });
}

void MainWindow::Add4Click()
{
    guarded(sheet(), [this] {
        windows().skillDialog->showFocused();
        sheet().recalculateTotals();
    });
}

void MainWindow::AddPackage1Click()
{
    guarded(sheet(), [this] { windows().skillPackagesDialog->showFocused(); });
}

void MainWindow::NewSkill1Click()
{
    guarded(sheet(), [this] { windows().skillDialog->showUnfocused(); });
}

// ---- List commands ----

void MainWindow::Remove1Click()
{
    guarded(sheet(), [this] { showInfo(removeAdvantage(sheet(), catalogs())); });
}

void MainWindow::ClearAll1Click()
{
    guarded(sheet(), [this] { clearAdvantages(sheet()); });
}

void MainWindow::Info1Click()
{
    guarded(sheet(), [this] {
        // The Info box is up before the catalog is read, so a failure leaves it showing its text.
        windows().infoBox->showFocused();
        showInfo(advantageInfo(sheet(), catalogs()));
    });
}

void MainWindow::Remove2Click()
{
    guarded(sheet(), [this] { showInfo(removeGear(sheet(), catalogs())); });
}

void MainWindow::Clear1Click()
{
    guarded(sheet(), [this] { clearGear(sheet(), catalogs()); });
}

void MainWindow::Info2Click()
{
    guarded(sheet(), [this] {
        windows().infoBox->showFocused();
        showInfo(gearInfo(sheet(), catalogs()));
    });
}

void MainWindow::Remove3Click()
{
    guarded(sheet(), [this] { removeWeapon(sheet(), catalogs()); });
}

void MainWindow::Info3Click()
{
    guarded(sheet(), [this] { showInfo(weaponInfo(sheet())); });
}

void MainWindow::Clear2Click()
{
    guarded(sheet(), [this] { clearWeapons(sheet(), catalogs()); });
}

void MainWindow::Sort1Click()
{
    // The weapon dialog's progress bar follows the sort without being shown.
    guarded(sheet(), [this] { sortWeapons(sheet(), catalogs().sortProgress); });
}

void MainWindow::Delete1Click()
{
    guarded(sheet(), [this] { deleteSkill(sheet()); });
}

void MainWindow::Clear3Click()
{
    guarded(sheet(), [this] { clearSkills(sheet()); });
}

void MainWindow::Info4Click()
{
    guarded(sheet(), [this] { showInfo(skillInfo(sheet())); });
}

void MainWindow::EDit18Click()
{
    guarded(sheet(), [this] {
        if (const auto values = editSkill(sheet())) {
            EditSkillDialog& edit = *windows().editSkillDialog;
            edit.open(*values);
            edit.showFocused();
        }
    });
}

namespace {

// Runs an evolution command; its message goes to the Info box, which does not take the focus.
void evolutionCommand(Windows& w, InfoText (*command)(Sheet&))
{
    guarded(w.sheet, [&w, command] {
        if (const InfoText message = command(w.sheet))
            w.infoBox->showMessage(*message, false);
    });
}

} // namespace

void MainWindow::SkillandAp1Click()
{
    evolutionCommand(windows(), skillAndAdvancementPoints);
}

void MainWindow::S1Click()
{
    evolutionCommand(windows(), onlySkillPoints);
}

void MainWindow::OnlyAdvancmentPoints1Click()
{
    evolutionCommand(windows(), onlyAdvancementPoints);
}

void MainWindow::EditASP1Click()
{
    guarded(sheet(), [this] { windows().acquiredPointsDialog->open(editAsp(sheet())); });
}

void MainWindow::MoreEdge1Click()
{
    evolutionCommand(windows(), moreEdge);
}

void MainWindow::IncreaseBuild1Click()
{
    evolutionCommand(windows(), increaseBuild);
}

void MainWindow::IncreaseReflexes1Click()
{
    evolutionCommand(windows(), increaseReflexes);
}

void MainWindow::IncreaseIntuition1Click()
{
    evolutionCommand(windows(), increaseIntuition);
}

void MainWindow::IncreaseLearn1Click()
{
    evolutionCommand(windows(), increaseLearn);
}

void MainWindow::IncraseCharisma1Click()
{
    evolutionCommand(windows(), increaseCharisma);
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
