#include "gui/sheet/MainWindow.h"

#include "core/base/FileSystem.h"
#include "core/persistence/CharacterDocument.h"
#include "core/sheet/SheetTables.h"
#include "gui/base/ColumnFit.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/GridModel.h"
#include "gui/base/InfoBox.h"
#include "gui/base/IntSpinBox.h"
#include "gui/base/Questions.h"
#include "gui/base/ShownValues.h"
#include "gui/base/TextListModel.h"
#include "gui/base/UndoShortcuts.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include <initializer_list>
#include <span>
#include <type_traits>

namespace folio {

namespace {

// The right-click menu of each control, in creation mode and in evolution mode.
// With the name the menu bar gives the control's commands.
struct Popup {
    const char* control;
    const char* creation;
    const char* evolution;
    const char* title;
};
constexpr Popup kPopups[] = {
    {"ListBox1", "PopupMenu1", "PopupMenu6", "Advantages"},
    {"StringGrid2", "PopupMenu4", "PopupMenu5", "Skills"},
    {"GroupBox2", nullptr, "PopupMenu7", "Attributes"},
    {"StringGrid3", "PopupMenu2", "PopupMenu2", "Gear"},
    {"StringGrid1", "PopupMenu3", "PopupMenu3", "Weapons"},
};

const Popup* popupOf(const QWidget* control)
{
    for (const Popup& popup : kPopups)
        if (control->objectName() == QLatin1String(popup.control))
            return &popup;
    return nullptr;
}

const QColor kRed(Qt::red);

// Writes the titles into the table's title row and fits the view's columns to the widths.
void setColumns(Grid& grid, QTableView* view, std::span<const char* const> titles,
                std::span<const int> widths)
{
    bool same = true;
    for (std::size_t c = 0; c < titles.size(); ++c)
        same = same && grid.cell(static_cast<int>(c), 0) == titles[c];
    // Titles that stand already are not written again, so the table's content counts as unchanged
    // and its view is not reset.
    if (!same)
        grid.setTitles({titles.begin(), titles.end()});
    ColumnFit::fit(view, {widths.begin(), widths.end()});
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
    addUndoShortcuts(*this, TextBoxes::EditTheSheet);
    buildMenuBar();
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

    // The advantage list shows the sheet's list itself, one row per entry.
    ListBox1->setModel(new TextListModel(s.advantages, this));
    ListBox1->setUniformItemSizes(true);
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

void MainWindow::connectControls()
{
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

    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_)
                    guarded(sheet(), [this, current] { sheet().advantageIndex = current.row(); });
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
            if (text == s.startingCash)
                return;
            s.typingInto(s.startingCash);
            s.setStartingCash(std::move(text));
            return;
        }
        std::string& field = edit == Edit16 ? s.characterName : s.playerName;
        if (field == text)
            return;
        s.typingInto(field);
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
    const Popup* popup = popupOf(control);
    if (!popup)
        return nullptr;
    const char* menu = sheet().mode == Mode::Evolution ? popup->evolution : popup->creation;
    return menu ? findChild<QMenu*>(QLatin1String(menu)) : nullptr;
}

void MainWindow::showPopup(QWidget* control, const QPoint& pos)
{
    if (QMenu* menu = popupMenuFor(control))
        menu->popup(control->mapToGlobal(pos));
}

QWidget* MainWindow::focusedListControl() const
{
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
        if (popupOf(w))
            return w;
    return nullptr;
}

QString MainWindow::listTitle(const QWidget* control)
{
    const Popup* popup = popupOf(control);
    return popup ? QString::fromLatin1(popup->title) : QString();
}

void MainWindow::showPopupOfFocus()
{
    QWidget* control = focusedListControl();
    if (!control)
        return;
    // At the current entry of a list or table, as the Menu key puts it; elsewhere at the control's
    // top left.
    QPoint at(0, 0);
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        const QRect cell = view->visualRect(view->currentIndex());
        if (cell.isValid() && view->viewport()->rect().intersects(cell))
            at = view->viewport()->mapTo(control, cell.bottomLeft());
    }
    showPopup(control, at);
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
        setColumns(s.weapons, StringGrid1, kWeaponTitles, kWeaponWidths);
        setColumns(s.skills, StringGrid2, kSkillTitles, kSkillWidths);
        setColumns(s.gear, StringGrid3, kGearTitles, kGearWidths);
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

    showList(ListBox1, static_cast<TextListModel*>(ListBox1->model()), sheet().advantageIndex);
    showTable(StringGrid1, weaponModel);
    showTable(StringGrid2, skillModel);
    showTable(StringGrid3, gearModel);
    showTitle();

    syncing_ = wasSyncing;
}

void MainWindow::showTitle()
{
    // "Main" alone until a file belongs to the character; then the file's name, marked while the
    // sheet differs from it.
    const std::string& file = document_.fileName();
    if (file.empty()) {
        setWindowTitle(QStringLiteral("Main"));
        setWindowModified(false);
        return;
    }
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(nameOf(file))) + QStringLiteral("[*] - Main"));
    setWindowModified(document_.isModified());
}

void MainWindow::open(WindowRole role) const
{
    roles().window(role)->showFocused();
}

void MainWindow::openPurchase(WindowRole role) const
{
    open(role);
    sheet().recalculateTotals();
}

void MainWindow::showCatalogInfo(InfoText (*info)(const Sheet&, Catalogs&)) const
{
    // The Info box is up before the catalog is read, so a failure leaves it showing its text.
    roles().info().showFocused();
    showInfo(info(sheet(), catalogs_));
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
    for (const char* line : {"Kolossar Folioforge", "Ver .96\xDF", "A character sheet for Kolossar players:",
                             "build a pilot, buy the gear, print the sheet,",
                             "and keep the character growing after every game."})
        info.addLine(line);
}

void MainWindow::newCharacter()
{
    if (mayLeaveCharacter(document_, roles(), [this] { newCharacter(); }))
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
    // totals beside the gear table stay beside it, Button7 and
    // CheckCatalogsButton in the lower right corner.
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
    follow(CheckCatalogsButton, {6, 6, 6, 6});
    follow(EditCatalogsButton, {6, 6, 6, 6});
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, whatever other windows are open, once unsaved
    // catalog edits and a changed character were saved or the user let them go.
    bool leave = false;
    guarded(sheet(), [this, &leave] {
        leave = roles().mayLeaveCatalogEdits() && mayLeaveCharacter(document_, roles(), [this] { close(); });
    });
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
