// The size and place of the windows: the main window and the purchase dialogs grow from their
// form's size, their tables and lists growing with them while the other controls keep clear of
// each other; every window comes back where it stood, in a later run too.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "gui/catalog/AdvantageDialog.h"
#include "gui/catalog/GearDialog.h"
#include "gui/catalog/SkillDialog.h"
#include "gui/catalog/WeaponDialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>

#include <map>

namespace folio::test {
namespace {

class WindowGeometryTest : public ProgramTest {
protected:
    CatalogDirectory catalogs;
};

// The places of a window's shown controls (the children of its page).
std::map<QString, QRect> controlPlaces(const QWidget* window)
{
    std::map<QString, QRect> places;
    const auto* page = window->findChild<QWidget*>(QStringLiteral("formPage"));
    if (!page)
        return places;
    for (const QWidget* c : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(window) && !c->objectName().isEmpty())
            places[c->objectName()] = c->geometry();
    return places;
}

void resizeAndWait(QWidget* window, QSize size)
{
    window->resize(size);
    QApplication::processEvents();
}

TEST_F(WindowGeometryTest, WindowsGrowFromTheirFormSizeAndTheirListsWithThem)
{
    struct Case {
        FormBase* window;
        QSize formSize;
        std::vector<const char*> growing; // grow in width and height
    };
    const Case cases[] = {
        {main, {815, 578}, {"StringGrid1", "StringGrid2", "StringGrid3", "ListBox1"}},
        {windows->advantageDialog.get(), {440, 328}, {"ListBox1"}},
        {windows->gearDialog.get(), {560, 358}, {"ListBox1"}},
        {windows->skillDialog.get(), {500, 358}, {"ListBox1"}},
        {windows->weaponDialog.get(), {680, 448}, {"StringGrid1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        c.window->showFocused();
        QApplication::processEvents();
        // The main window's menu bar stands above its form.
        const auto* bar = c.window->findChild<QMenuBar*>();
        const QSize withBar = c.formSize + QSize(0, bar ? bar->height() : 0);
        EXPECT_EQ(c.window->minimumSize(), withBar);
        EXPECT_EQ(c.window->size(), withBar);
        const std::map<QString, QRect> atFormSize = controlPlaces(c.window);

        const QSize grown = withBar + QSize(301, 157); // odd numbers: no rounding gap or overlap
        resizeAndWait(c.window, grown);
        const std::map<QString, QRect> atGrown = controlPlaces(c.window);
        for (const char* name : c.growing) {
            const QRect before = atFormSize.at(QString::fromLatin1(name));
            const QRect after = atGrown.at(QString::fromLatin1(name));
            EXPECT_GT(after.width(), before.width()) << name;
            EXPECT_GT(after.height(), before.height()) << name;
        }
        for (const auto& [name, place] : atGrown) {
            EXPECT_TRUE(QRect(QPoint(0, 0), grown).contains(place)) << name.toStdString();
            for (const auto& [other, otherPlace] : atGrown)
                if (name < other && !atFormSize.at(name).intersects(atFormSize.at(other))) {
                    EXPECT_FALSE(place.intersects(otherPlace))
                        << name.toStdString() << " / " << other.toStdString();
                }
        }

        // Back at the form's size, every control stands where the form puts it.
        resizeAndWait(c.window, withBar);
        EXPECT_EQ(controlPlaces(c.window), atFormSize);
        c.window->hide();
    }
}

TEST_F(WindowGeometryTest, MainWindowStandsAtItsFormPlacesAtTheMinimumSize)
{
    // The controls that follow the growth, at the minimum size.
    EXPECT_EQ(ctl<QWidget>("StringGrid2")->geometry(), QRect(486, 8, 321, 322));
    EXPECT_EQ(ctl<QWidget>("ListBox1")->geometry(), QRect(8, 338, 232, 122));
    EXPECT_EQ(ctl<QWidget>("Edit14")->geometry(), QRect(728, 392, 72, 22));
    EXPECT_EQ(ctl<QWidget>("Button7")->geometry(), QRect(724, 517, 76, 25));
    EXPECT_EQ(ctl<QWidget>("Edit10")->geometry(), QRect(200, 520, 40, 22));
}

TEST_F(WindowGeometryTest, WindowsComeBackWhereTheyStoodInALaterRun)
{
    const QRect area = main->screen()->availableGeometry();
    const QRect mainPlace(area.topLeft() + QPoint(20, 10), QSize(900, 640));
    main->setGeometry(mainPlace);
    GearDialog* gear = windows->gearDialog.get();
    gear->showFocused();
    const QRect gearPlace(area.topLeft() + QPoint(300, 200), QSize(620, 380));
    gear->setGeometry(gearPlace);
    QApplication::processEvents();
    gear->hide(); // the gear dialog was hidden, the main window stays up until the program ends

    windows.reset();
    windows = createWindows();
    main = windows->mainWindow.get();
    main->show();
    QApplication::processEvents();
    EXPECT_EQ(main->size(), mainPlace.size());
    // The tables fill the larger window at once.
    EXPECT_EQ(ctl<QWidget>("StringGrid2")->geometry().right(), 806 + (900 - 815));

    // A remembered place wins over the place over the main window.
    gear = windows->gearDialog.get();
    gear->showFocused();
    QApplication::processEvents();
    EXPECT_EQ(gear->geometry(), gearPlace);
    // A window never shown before still opens over the main window.
    windows->skillDialog->showFocused();
    QApplication::processEvents();
    EXPECT_TRUE(windows->skillDialog->frameGeometry().intersects(main->frameGeometry()));
}

TEST_F(WindowGeometryTest, AWindowRememberedBeyondTheScreenOpensOnIt)
{
    // Left on a larger screen, or on a second one that is gone: far right and below, and larger
    // than this screen.
    const QRect area = main->screen()->availableGeometry();
    GearDialog* gear = windows->gearDialog.get();
    gear->showFocused();
    gear->setGeometry(QRect(area.bottomRight() + QPoint(400, 300), area.size() + QSize(500, 400)));
    QApplication::processEvents();
    gear->hide();

    windows.reset();
    windows = createWindows();
    main = windows->mainWindow.get();
    main->show();
    gear = windows->gearDialog.get();
    gear->showFocused();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(gear->frameGeometry()));
}

TEST_F(WindowGeometryTest, AWindowOpensCentredOverTheMainWindowAtItsFinalSize)
{
    // Skill Packages takes the size of the panel it shows when it opens: a human's is the larger.
    typeInto(ctl<QSpinBox>("SpinEdit1"), QStringLiteral("0"));
    leave(ctl<QSpinBox>("SpinEdit1"));
    const QRect area = main->screen()->availableGeometry();
    main->setGeometry(QRect(area.topLeft() + QPoint(40, 30), QSize(900, 640)));
    control<QAction>(main, "AddPackage1")->trigger();
    QApplication::processEvents();
    const QRect packages = windows->skillPackagesDialog->geometry();
    EXPECT_EQ(packages.size(), QSize(488, 334));
    EXPECT_LE((packages.center() - main->geometry().center()).manhattanLength(), 2) // centres round
        << packages.center().x() << "," << packages.center().y() << " / " << main->geometry().center().x()
        << "," << main->geometry().center().y();
}

} // namespace
} // namespace folio::test
