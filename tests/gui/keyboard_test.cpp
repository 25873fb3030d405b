// The keyboard and the place of the windows: Tab walks the main window in reading order and
// leaves its tables, Escape and Enter work in every dialog, the character's keys press the main
// window's buttons from every window, and a dialog appears over the main window.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "gui/base/ErrorReport.h"
#include "gui/base/InfoBox.h"
#include "gui/catalog/AdvantageDialog.h"
#include "gui/catalog/CatalogCheckWindow.h"
#include "gui/catalog/CatalogEditorWindow.h"
#include "gui/catalog/EditSkillDialog.h"
#include "gui/catalog/GearDialog.h"
#include "gui/catalog/SkillDialog.h"
#include "gui/catalog/WeaponDialog.h"
#include "gui/packages/SkillPackagesDialog.h"
#include "gui/persistence/LoadDialog.h"
#include "gui/persistence/SaveAsDialog.h"
#include "gui/printing/PrintDialog.h"
#include "gui/printing/PrintPreviewWindow.h"
#include "gui/sheet/AcquiredPointsDialog.h"
#include "gui/sheet/ModeWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

namespace folio::test {
namespace {

class KeyboardTest : public ProgramTest {
protected:
    // A key pressed on the window's focused control (or the window), as the keyboard sends it.
    static void press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    }

    static void open(FormBase* form)
    {
        form->showFocused();
        QApplication::processEvents();
    }

    CatalogDirectory catalogs;
};

TEST_F(KeyboardTest, TabWalksTheMainWindowInReadingOrderAndLeavesTheTables)
{
    main->activateWindow();
    ctl<QWidget>("SpinEdit1")->setFocus();
    QApplication::processEvents();
    QStringList visited;
    for (int i = 0; i < 40 && !visited.contains(main->focusWidget()->objectName()); ++i) {
        visited << main->focusWidget()->objectName();
        press(main, Qt::Key_Tab);
    }
    // The radio buttons are one stop (the ticked one); read-only fields take no Tab stop.
    const QStringList expected{"SpinEdit1",
                               "SpinEdit2",
                               "SpinEdit3",
                               "SpinEdit4",
                               "SpinEdit5",
                               "RadioButton1",
                               "SpinEdit6",
                               "SpinEdit7",
                               "SpinEdit8",
                               "SpinEdit9",
                               "SpinEdit10",
                               "Button2",
                               "Button1",
                               "Button3",
                               "Button4",
                               "Button5",
                               "Button6",
                               "StringGrid2",
                               "StringGrid1",
                               "ListBox1",
                               "StringGrid3",
                               "Edit11",
                               "Edit16",
                               "Edit17",
                               "EditCatalogsButton",
                               "CheckCatalogsButton",
                               "Button7"};
    EXPECT_EQ(visited, expected);
}

TEST_F(KeyboardTest, EscapeHidesEveryDialogAndEnterPressesItsMainButton)
{
    for (FormBase* form : windows->forms()) {
        if (form == main)
            continue;
        SCOPED_TRACE(form->objectName().toStdString());
        open(form);
        ASSERT_TRUE(form->isVisible());
        press(form, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
    }

    // Enter adds the selected advantage; in the message window it closes.
    AdvantageDialog& advantages = *windows->advantageDialog;
    open(&advantages);
    advantages.ListBox1->setCurrentIndex(advantages.ListBox1->model()->index(1, 0));
    advantages.ListBox1->setFocus();
    press(&advantages, Qt::Key_Return);
    EXPECT_EQ(windows->sheet.advantages.size(), 1u);

    InfoBox& info = *windows->infoBox;
    open(&info);
    press(&info, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(info.isVisible());

    // On a button, Enter presses that button.
    GearDialog& gear = *windows->gearDialog;
    open(&gear);
    gear.Button2->setFocus();
    press(&gear, Qt::Key_Return);
    EXPECT_FALSE(gear.isVisible());
}

TEST_F(KeyboardTest, TheCharactersKeysPressTheMainWindowsButtonsFromEveryWindow)
{
    const struct {
        QKeySequence keys;
        const char* button;
        FormBase* opens;
    } cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_S), "Button1", windows->saveAsDialog.get()},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "Button3", windows->loadDialog.get()},
        {QKeySequence(Qt::CTRL | Qt::Key_P), "Button2", windows->printDialog.get()},
        {QKeySequence(Qt::CTRL | Qt::Key_N), "Button7", nullptr},
    };
    // The windows the keys are pressed in: the main window, dialogs with and without text boxes,
    // and the catalog check beside the fifteen.
    const std::vector<FormBase*> from{main,
                                      windows->gearDialog.get(),
                                      windows->infoBox.get(),
                                      windows->printDialog.get(),
                                      windows->modeWindow.get(),
                                      windows->catalogCheck.get()};
    ErrorRecorder errors; // the catalog commands may miss a catalog here
    for (const auto& c : cases) {
        auto* button = ctl<QPushButton>(c.button);
        EXPECT_TRUE(button->toolTip().contains(c.keys.toString(QKeySequence::NativeText)))
            << button->toolTip().toStdString();
        for (FormBase* window : from) {
            if (window == c.opens)
                continue;
            SCOPED_TRACE(std::string(c.button) + " from " + window->objectName().toStdString());
            open(window);
            window->activateWindow();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::activeWindow(), window);
            int clicks = 0;
            const auto counted = QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
            QTest::keySequence(window, c.keys);
            QApplication::processEvents();
            QObject::disconnect(counted);
            EXPECT_EQ(clicks, 1);
            if (c.opens) {
                EXPECT_TRUE(c.opens->isVisible());
                c.opens->hide();
            }
            if (window != main)
                window->hide();
        }
    }
    // The catalog editor keeps Ctrl+S for its catalog.
    for (QAction* a : main->characterActions())
        EXPECT_FALSE(a->associatedObjects().contains(windows->catalogEditor.get()))
            << a->objectName().toStdString();

    // Quit from a dialog takes the same way out as its button.
    open(windows->gearDialog.get());
    QTest::keySequence(windows->gearDialog.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QApplication::processEvents();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(KeyboardTest, UndoAndRedoWorkFromEveryWindow)
{
    Sheet& sheet = windows->sheet;
    for (FormBase* window : windows->forms()) {
        SCOPED_TRACE(window->objectName().toStdString());
        guarded(sheet, [&] {
            sheet.playerName = "Someone";
            sheet.changed();
        });
        open(window);
        window->activateWindow();
        QApplication::processEvents();
        if (QApplication::activeWindow() != window)
            GTEST_SKIP() << "the platform does not activate windows";
        // Away from any text box, whose own typing the keys would undo.
        if (QWidget* focus = window->focusWidget(); focus && qobject_cast<QLineEdit*>(focus))
            focus->clearFocus();
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QApplication::processEvents();
        EXPECT_EQ(sheet.playerName, "PlayerName");
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QApplication::processEvents();
        EXPECT_EQ(sheet.playerName, "Someone");
        if (window != main)
            window->hide();
    }
}

TEST_F(KeyboardTest, DialogsOpenOverTheMainWindow)
{
    main->move(40, 30);
    QApplication::processEvents();
    const QRect area = main->screen()->availableGeometry();
    for (FormBase* form : {static_cast<FormBase*>(windows->gearDialog.get()),
                           static_cast<FormBase*>(windows->modeWindow.get()),
                           static_cast<FormBase*>(windows->skillPackagesDialog.get()),
                           static_cast<FormBase*>(windows->acquiredPointsDialog.get())}) {
        SCOPED_TRACE(form->objectName().toStdString());
        open(form);
        EXPECT_TRUE(form->frameGeometry().intersects(main->frameGeometry()));
        if (form->width() <= area.width() && form->height() <= area.height()) {
            EXPECT_TRUE(area.contains(form->frameGeometry().topLeft()));
        }
        EXPECT_TRUE(form->isActiveWindow());
        form->hide();
    }
    // A window the user moved stays where it was put.
    GearDialog& gear = *windows->gearDialog;
    gear.move(area.topLeft() + QPoint(5, 5));
    open(&gear);
    EXPECT_EQ(gear.pos(), area.topLeft() + QPoint(5, 5));
}

} // namespace
} // namespace folio::test
