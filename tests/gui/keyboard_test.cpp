// The keyboard and the place of the windows: Tab walks the main window in reading order and
// leaves its tables, Escape and Enter work in every dialog, the main window's shortcuts press its
// buttons, and a dialog appears over the main window.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "gui/base/InfoBox.h"
#include "gui/catalog/AdvantageDialog.h"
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

#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>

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

TEST_F(KeyboardTest, ShortcutsPressTheMainWindowsButtons)
{
    const struct {
        QKeySequence keys;
        const char* button;
        FormBase* opens;
    } cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_S), "Button1", windows->saveAsDialog.get()},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "Button3", windows->loadDialog.get()},
        {QKeySequence(Qt::CTRL | Qt::Key_P), "Button2", windows->printDialog.get()},
        {QKeySequence(Qt::Key_F1), "Button5", windows->infoBox.get()},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), "Button4", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QShortcut* shortcut = nullptr;
        for (QShortcut* s : main->findChildren<QShortcut*>())
            if (s->key() == c.keys)
                shortcut = s;
        ASSERT_NE(shortcut, nullptr);
        EXPECT_EQ(shortcut->context(), Qt::WindowShortcut);
        auto* button = ctl<QPushButton>(c.button);
        EXPECT_TRUE(button->toolTip().contains(c.keys.toString(QKeySequence::NativeText)))
            << button->toolTip().toStdString();
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        emit shortcut->activated();
        QApplication::processEvents();
        EXPECT_EQ(clicks, 1);
        if (c.opens) {
            EXPECT_TRUE(c.opens->isVisible());
            c.opens->hide();
        }
    }
    EXPECT_FALSE(main->isVisible()); // Quit closed it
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
