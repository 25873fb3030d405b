// The main window's menu bar: every entry runs what its button or right-click entry runs, in each
// mode; the character's keys work from every window but the catalog editor; the Character menu
// offers the commands of the focused list; Shift+F10 opens a list's menu; Down leads from a filter
// box into its list; message boxes take the keyboard focus.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "gui/base/ErrorReport.h"
#include "gui/base/InfoBox.h"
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
#include <QPlainTextEdit>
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

    // The entries of the control's right-click menu in the mode.
    QStringList popupMenuEntries(const char* control, bool evolution) const
    {
        windows->sheet.mode = evolution ? Mode::Evolution : Mode::Creation;
        QMenu* popup = main->popupMenuFor(ctl<QWidget>(control));
        return popup ? entries(popup) : QStringList();
    }

    // Quit ended the program's event loop; a later modal dialog would end at once. The loop
    // runs again, so the test goes on as a program that had not quit.
    static void carryOnAfterQuit()
    {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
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
            if (c.action == std::string_view("QuitAction"))
                carryOnAfterQuit();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != main && w->isVisible())
                    w->hide();
            main->show();
        }
    }
}

TEST_F(MenuBarTest, TheCharacterMenuOffersTheCommandsOfTheFocusedList)
{
    activate(main);
    struct Case {
        const char* control;
        bool evolution;
        QStringList commands; // below the purchases, as the control's right-click menu has them
    };
    const Case cases[] = {
        {"ListBox1", false, {"Add1", "Remove1", "ClearAll1", "Info1"}},
        {"ListBox1", true, {"MoreEdge1", "NewAdvantage1"}},
        {"StringGrid3", false, {"Add2", "Remove2", "Clear1", "Info2"}},
        {"StringGrid1", false, {"Add3", "Remove3", "Info3", "Clear2", "Sort1"}},
        {"StringGrid2", true, {"NewSkill1", "SkillLevelUp1", "info1", "EditASP1"}},
        {"SpinEdit6",
         true,
         {"IncreaseBuild1", "IncreaseReflexes1", "IncreaseIntuition1", "IncreaseLearn1", "IncraseCharisma1"}},
        {"SpinEdit6", false, {}}, // the attributes have no menu in creation mode
        {"Edit16", false, {}},
    };
    const QStringList purchases{"AddAdvantageAction", "AddGearAction",       "AddWeaponAction",
                                "LearnSkillAction",   "SkillPackagesAction", "ModeAction"};
    QMenu* character = menu("CharacterMenu");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.evolution ? " (evolution)" : ""));
        windows->sheet.mode = c.evolution ? Mode::Evolution : Mode::Creation;
        ctl<QWidget>(c.control)->setFocus();
        aboutToShow(character);
        EXPECT_EQ(entries(character), purchases + c.commands);
        emit character->aboutToHide();
        QApplication::processEvents();
        EXPECT_EQ(entries(character), purchases); // the commands stay their own menu's
        // (The attributes' menu belongs to their group.)
        const bool attribute = c.control == std::string_view("SpinEdit6");
        EXPECT_EQ(popupMenuEntries(attribute ? "GroupBox2" : c.control, c.evolution), c.commands);
    }

    // Chosen from the Character menu, a list's command runs as from its right-click menu: "Info"
    // on the empty gear table says so (and shows no earlier text).
    CatalogDirectory catalogs;
    windows->infoBox->showMessage("You need 100 advancement points", false);
    windows->sheet.mode = Mode::Creation;
    ctl<QWidget>("StringGrid3")->setFocus();
    aboutToShow(character);
    QAction* info = nullptr;
    for (QAction* a : character->actions())
        if (a->objectName() == QLatin1String("Info2"))
            info = a;
    ASSERT_NE(info, nullptr);
    info->trigger();
    EXPECT_EQ(windows->infoBox->text(), "The gear table is empty.");
}

TEST_F(MenuBarTest, ShiftF10OpensTheRightClickMenuOfTheFocusedListOrTable)
{
    activate(main);
    if (QApplication::activeWindow() != main)
        GTEST_SKIP() << "the platform does not activate windows";
    for (const char* control : {"ListBox1", "StringGrid1", "StringGrid2", "StringGrid3"}) {
        SCOPED_TRACE(control);
        QWidget* target = ctl<QWidget>(control);
        target->setFocus();
        QMenu* popup = main->popupMenuFor(target);
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_TRUE(popup->isVisible());
        // At the control, where the eye is.
        EXPECT_TRUE(QRect(target->mapToGlobal(QPoint(0, 0)), target->size()).contains(popup->pos()));
        popup->hide();
    }
    // Elsewhere it opens nothing.
    ctl<QWidget>("Edit16")->setFocus();
    QTest::keyClick(ctl<QWidget>("Edit16"), Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MenuBarTest, DownLeadsFromAFilterBoxIntoItsList)
{
    CatalogDirectory catalogs;
    GearDialog& gear = *windows->gearDialog;
    activate(&gear);
    gear.activate();
    auto* filter = gear.findChild<QLineEdit*>(QStringLiteral("FilterEdit"));
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("ro"));
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), gear.ListBox1);
    // The first name shown is chosen, and the dialog shows it.
    const QModelIndex current = gear.ListBox1->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(current.data().toString(), QStringLiteral("Rope, 20 m"));
    EXPECT_EQ(gear.Memo1->toPlainText(), QStringLiteral("Braided climbing rope."));

    WeaponDialog& weapons = *windows->weaponDialog;
    activate(&weapons);
    weapons.activate();
    weapons.FilterEdit->setFocus();
    QTest::keyClick(weapons.FilterEdit, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), weapons.StringGrid1);
}

TEST_F(MenuBarTest, QuestionsAndErrorsTakeTheKeyboardFocus)
{
    activate(main);
    installMessageBoxAsker();
    const auto answerWith = [](Qt::Key key, QString* focused) {
        QTimer::singleShot(0, [key, focused] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 1000));
            *focused = QApplication::focusWidget() ? QApplication::focusWidget()->property("text").toString()
                                                   : QString();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, key);
        });
    };
    QString focused;
    answerWith(Qt::Key_Escape, &focused);
    EXPECT_EQ(ask(Question::ReplaceOrAdd, "Maren.KSF"), Answer::Cancel);
    EXPECT_EQ(focused, QStringLiteral("Replace")); // the default button has the focus
    answerWith(Qt::Key_Return, &focused);
    EXPECT_EQ(ask(Question::ReplaceOrAdd, "Maren.KSF"), Answer::Replace);
    answerWith(Qt::Key_Return, &focused);
    EXPECT_EQ(ask(Question::NotCharacterFile, "notes.txt"), Answer::Cancel); // Cancel is its default
    setAsker({});

    // The error box: Enter (or Escape) closes it.
    installMessageBoxReporter();
    answerWith(Qt::Key_Escape, &focused);
    reportError("Disk full");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    setErrorReporter({});
}

} // namespace
} // namespace folio::test
