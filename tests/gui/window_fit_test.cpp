// Every window fits its texts and the screen, in the fonts and styles a player's desktop may have:
// the program's own face and a wide monospaced one, the standard style and one with taller rows
// (a dark one), each window opened as the player opens it. ctest runs this program on several
// screens (see CMakeLists.txt): 1920 x 1080 and 1366 x 768, at 96 and at 144 dpi.
#include "UiTestSupport.h"

#include "core/persistence/CharacterDocument.h"
#include "gui/base/TextRoom.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

#include <cmath>
#include <functional>

namespace folio::test {
namespace {

// ---- the measure itself, against what Qt says of the same text

TEST(TextRoom, ALabelFitsItsTextToThePixel)
{
    QLabel label(QStringLiteral("Remaining Points"));
    const int text = int(std::ceil(QFontMetricsF(label.font()).horizontalAdvance(label.text())));
    label.resize(text, 16);
    EXPECT_TRUE(textRoom(&label)->width.fits());
    label.resize(text - 1, 16);
    EXPECT_EQ(textRoom(&label)->width.lacking(), 1);
    EXPECT_EQ(textRoom(&label)->width.at, text - 1); // it gains room at its right edge

    label.setText(QString());
    EXPECT_FALSE(textRoom(&label)); // nothing to show
}

TEST(TextRoom, AListWithoutScrollBarsMustShowEveryEntry)
{
    QListWidget list;
    for (int i = 0; i < 17; ++i)
        list.addItem(QStringLiteral("%1/A").arg(i));
    EXPECT_FALSE(textRoom(&list)); // it scrolls
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rows = 17 * list.sizeHintForRow(0);
    list.resize(120, rows + 2 * list.frameWidth());
    EXPECT_TRUE(textRoom(&list)->height.fits());
    list.resize(120, rows + 2 * list.frameWidth() - 3);
    EXPECT_EQ(textRoom(&list)->height.lacking(), 3);
}

TEST(TextRoom, AGroupTitleNeedsRoomAboveItsFirstControl)
{
    QGroupBox box(QStringLiteral("Characteristics"));
    box.resize(200, 100);
    QLabel inside(QStringLiteral("Athletic"), &box);
    inside.move(8, 0); // on the title
    const std::optional<TextRoom> room = textRoom(&box);
    ASSERT_TRUE(room);
    EXPECT_FALSE(room->height.fits());
    EXPECT_EQ(room->height.at, 0); // the group gains room where its controls begin
    inside.move(8, room->height.needed);
    EXPECT_TRUE(textRoom(&box)->height.fits());
}

// ---- every window, in every look

struct Look {
    const char* family;
    const char* style;
};

std::string lookName(const ::testing::TestParamInfo<Look>& info)
{
    std::string name = std::string(info.param.family) + "_" + info.param.style;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

std::string place(const QWidget* w)
{
    const QRect r = w->geometry();
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// The controls a form put in a window: named, and not the parts of a composite control.
std::vector<QWidget*> controlsOf(const QWidget* parent)
{
    std::vector<QWidget*> controls;
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisible() && !child->objectName().isEmpty() &&
            !child->objectName().startsWith(QLatin1String("qt_")))
            controls.push_back(child);
    return controls;
}

class WindowFit : public ProgramTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override
    {
        QStyle* style = QStyleFactory::create(QString::fromLatin1(GetParam().style));
        ASSERT_NE(style, nullptr) << "style " << GetParam().style
                                  << " is not installed (scripts/deps installs adwaita-qt6)";
        QApplication::setStyle(style);
        ProgramTest::SetUp();
        std::vector<FormBase*> forms(windows->forms().begin(), windows->forms().end());
        forms.push_back(windows->catalogCheck.get());
        forms.push_back(windows->catalogEditor.get());
        for (FormBase* form : forms) {
            QFont font = form->font();
            font.setFamilies({QString::fromLatin1(GetParam().family)});
            form->setFont(font);
        }
        // The sample catalogs, and a character of real size on the sheet, for the values the
        // windows show.
        QDir::setCurrent(QStringLiteral(FOLIO_EXAMPLES_DIR));
        CharacterDocument& document = windows->document;
        document.load("Sample.KSF", document.readFile("Sample.KSF"), CharacterDocument::LoadMode::Replace);
        QApplication::processEvents();
    }

    void TearDown() override
    {
        windows.reset();
        QDir::setCurrent(started_);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    QRect area() const { return main->screen()->availableGeometry(); }

    // Every text of the window shows whole; its controls stand clear of each other, inside their
    // group; the window lies on the screen, and what its page does not show, it scrolls to.
    void expectWhole(const QWidget* window) const
    {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_TRUE(area().contains(window->frameGeometry()))
            << "window at " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " size "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        const auto* scroller = window->findChild<QScrollArea*>(QStringLiteral("formScroller"));
        ASSERT_NE(scroller, nullptr);
        const QWidget* page = scroller->widget();
        EXPECT_GE(scroller->horizontalScrollBar()->maximum(), page->width() - scroller->viewport()->width());
        EXPECT_GE(scroller->verticalScrollBar()->maximum(), page->height() - scroller->viewport()->height());
        expectControlsWhole(page);
    }

    void expectControlsWhole(const QWidget* parent) const
    {
        const std::vector<QWidget*> controls = controlsOf(parent);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QWidget* c = controls[i];
            const std::string name = c->objectName().toStdString();
            if (const std::optional<TextRoom> room = textRoom(c)) {
                EXPECT_TRUE(room->width.fits())
                    << name << " needs " << room->width.needed << " has " << room->width.given;
                EXPECT_TRUE(room->height.fits())
                    << name << " needs " << room->height.needed << " has " << room->height.given;
            }
            EXPECT_TRUE(parent->rect().contains(c->geometry())) << name << " lies outside its group";
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(c->geometry().intersects(controls[j]->geometry()))
                    << name << " " << place(c) << " overlaps " << controls[j]->objectName().toStdString()
                    << " " << place(controls[j]);
            if (const auto* table = qobject_cast<const QTableView*>(c)) {
                SCOPED_TRACE(name);
                expectColumnsFit(table);
            }
            const QMetaObject* type = c->metaObject();
            if (qobject_cast<const QGroupBox*>(c) || type == &QFrame::staticMetaObject)
                expectControlsWhole(c);
        }
    }

    // Opens a window as the player does, checks it, and closes it again.
    void expectOpensWhole(const std::function<void()>& open, FormBase* window) const
    {
        open();
        // The window's activation, then the layout of what the activation showed anew.
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
        expectWhole(window);
        window->hide();
        QApplication::processEvents();
    }

    void trigger(const char* action) const { control<QAction>(main, action)->trigger(); }
    void click(const char* button) const { ctl<QPushButton>(button)->click(); }

    const QString started_ = QDir::currentPath();
};

TEST_P(WindowFit, EveryWindowShowsEveryTextAndLiesOnTheScreen)
{
    Windows& w = *windows;
    expectWhole(main);
    const auto clicked = [this](const char* button) { return [this, button] { click(button); }; };
    const auto triggered = [this](const char* action) { return [this, action] { trigger(action); }; };
    expectOpensWhole(triggered("Add1"), w.advantageDialog.get());
    expectOpensWhole(clicked("Button5"), w.infoBox.get()); // About
    expectOpensWhole(triggered("Add2"), w.gearDialog.get());
    expectOpensWhole(triggered("Add3"), w.weaponDialog.get());
    expectOpensWhole(triggered("Add4"), w.skillDialog.get());
    expectOpensWhole(clicked("Button2"), w.printDialog.get());
    expectOpensWhole(
        [&] {
            click("Button2");
            w.printDialog->Button5->click(); // View
        },
        w.printPreview.get());
    w.printDialog->hide();
    expectOpensWhole(triggered("EDit18"), w.editSkillDialog.get());
    // Both panels of the packages: a clan warrior's and a human's.
    for (int race : {2, 0}) {
        typeInto(ctl<QSpinBox>("SpinEdit1"), QString::number(race));
        leave(ctl<QSpinBox>("SpinEdit1"));
        expectOpensWhole(triggered("AddPackage1"), w.skillPackagesDialog.get());
    }
    expectOpensWhole(clicked("Button1"), w.saveAsDialog.get());
    expectOpensWhole(clicked("Button3"), w.loadDialog.get());
    expectOpensWhole(clicked("Button6"), w.modeWindow.get());
    expectOpensWhole(clicked("CheckCatalogsButton"), w.catalogCheck.get());
    expectOpensWhole(clicked("EditCatalogsButton"), w.catalogEditor.get());

    // The 10 Point System's field, and evolution mode's fields and window.
    ctl<QRadioButton>("RadioButton2")->click();
    QApplication::processEvents();
    expectWhole(main);
    click("Button6");
    w.modeWindow->RadioButton2->click();
    w.modeWindow->hide();
    QApplication::processEvents();
    expectWhole(main);
    expectOpensWhole(triggered("EditASP1"), w.acquiredPointsDialog.get());
}

TEST_P(WindowFit, APurchaseDialogShowsItsFindingsLineWhole)
{
    // Catalogs with a finding or more in each.
    QDir::setCurrent(QStringLiteral(FOLIO_TEST_DATA_DIR "/catalogs/dialogs"));
    const std::pair<const char*, FormBase*> dialogs[] = {{"Add1", windows->advantageDialog.get()},
                                                         {"Add2", windows->gearDialog.get()},
                                                         {"Add3", windows->weaponDialog.get()},
                                                         {"Add4", windows->skillDialog.get()}};
    for (const auto& [action, dialog] : dialogs) {
        expectOpensWhole(
            [&] {
                trigger(action);
                QApplication::processEvents(); // the activation, which checks the catalog
                ASSERT_TRUE(control<QWidget>(dialog, "CatalogFindings")->isVisibleTo(dialog));
            },
            dialog);
    }
}

using WindowScroll = ProgramTest;

TEST_F(WindowScroll, TabBringsEachFieldIntoView)
{
    // On a small screen the main window scrolls: what Tab reaches is scrolled into view.
    const auto* scroller = main->findChild<QScrollArea*>(QStringLiteral("formScroller"));
    ASSERT_NE(scroller, nullptr);
    const QWidget* viewport = scroller->viewport();
    ctl<QSpinBox>("SpinEdit1")->setFocus();
    for (int i = 0; i < 30; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const QRect shown(focus->mapTo(viewport, QPoint(0, 0)), focus->size());
        // A field shows whole; a list or table shows its current entry, so a part at least.
        const bool list = qobject_cast<QAbstractItemView*>(focus) != nullptr;
        EXPECT_TRUE(list ? viewport->rect().intersects(shown) : viewport->rect().contains(shown))
            << focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, WindowFit,
                         ::testing::Values(Look{"DejaVu Sans", "Fusion"}, Look{"Liberation Mono", "Fusion"},
                                           Look{"DejaVu Sans", "Adwaita-Dark"},
                                           Look{"Liberation Mono", "Adwaita-Dark"}),
                         lookName);

} // namespace
} // namespace folio::test
