// The main window's menu bar: every entry runs what its button or right-click entry runs, in each
// mode; the character's keys work from every window but the catalog editor; the Character menu
// offers the commands of the focused list; Shift+F10 opens a list's menu; Down leads from a filter
// box into its list; message boxes take the keyboard focus.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "gui/base/ErrorReport.h"
#include "gui/base/MessageBoxes.h"
#include "gui/base/Questions.h"
#include "gui/catalog/GearDialog.h"
#include "gui/catalog/WeaponDialog.h"
#include "gui/persistence/LoadDialog.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace folio::test {
namespace {

class MenuBarTest : public ProgramTest {
protected:
    QAction* action(const char* name) const { return main->findChild<QAction*>(QLatin1String(name)); }

    QMenu* menu(const char* name) const { return main->findChild<QMenu*>(QLatin1String(name)); }

    // The names of a menu's entries as it shows them (sections and separators left out).
    static QStringList entries(QMenu* m)
    {
        QStringList names;
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->objectName().isEmpty())
                names << a->objectName();
        return names;
    }

    // Opens and closes the menu, as the player's click does, so it shows its entries of the moment.
    static void aboutToShow(QMenu* m) { emit m->aboutToShow(); }

    void activate(QWidget* w) const
    {
        w->show();
        w->activateWindow();
        QApplication::processEvents();
    }
};

TEST_F(MenuBarTest, EveryEntryRunsItsButtonOrRightClickCommandInEachMode)
{
    const auto* bar = main->findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    ASSERT_NE(bar, nullptr);
    QStringList menus;
    for (QAction* a : bar->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Character", "C&atalogs", "&Help"}));

    struct Case {
        const char* action;
        const char* creation; // the button or right-click entry it gives
        const char* evolution;
        QKeySequence keys;
    };
    const Case cases[] = {
        {"NewAction", "Button7", "Button7", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"LoadAction", "Button3", "Button3", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"SaveAsAction", "Button1", "Button1", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"PrintAction", "Button2", "Button2", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"QuitAction", "Button4", "Button4", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"AboutAction", "Button5", "Button5", QKeySequence(Qt::Key_F1)},
        {"ModeAction", "Button6", "Button6", {}},
        {"CheckCatalogsAction", "CheckCatalogsButton", "CheckCatalogsButton", {}},
        {"EditCatalogsAction", "EditCatalogsButton", "EditCatalogsButton", {}},
        {"AddAdvantageAction", "Add1", "NewAdvantage1", {}},
        {"AddGearAction", "Add2", "Add2", {}},
        {"AddWeaponAction", "Add3", "Add3", {}},
        {"LearnSkillAction", "Add4", "NewSkill1", {}},
        {"SkillPackagesAction", "AddPackage1", nullptr, {}},
    };
    for (const bool evolution : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.action) + (evolution ? " (evolution)" : " (creation)"));
            // (New, run before, makes a fresh sheet in creation mode.)
            windows->sheet.mode = evolution ? Mode::Evolution : Mode::Creation;
            aboutToShow(menu("CharacterMenu"));
            QAction* entry = action(c.action);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->shortcut(), c.keys);
            const char* target = evolution ? c.evolution : c.creation;
            if (!target) {
                EXPECT_FALSE(entry->isEnabled());
                continue;
            }
            EXPECT_TRUE(entry->isEnabled());
            int runs = 0;
            QObject* source = ctl<QObject>(target);
            QMetaObject::Connection counted =
                qobject_cast<QPushButton*>(source)
                    ? QObject::connect(qobject_cast<QPushButton*>(source), &QPushButton::clicked,
                                       [&] { ++runs; })
                    : QObject::connect(qobject_cast<QAction*>(source), &QAction::triggered, [&] { ++runs; });
            {
                ErrorRecorder errors; // a command may report a missing catalog here
                entry->trigger();
                QApplication::processEvents();
            }
            QObject::disconnect(counted);
            EXPECT_EQ(runs, 1);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != main && w->isVisible())
                    w->hide();
            main->show();
        }
    }
}

} // namespace
} // namespace folio::test
