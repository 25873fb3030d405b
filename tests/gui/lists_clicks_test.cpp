// Mouse clicks on what is already current or selected: a click runs the click handler all the
// same, so what the dialog shows follows the row under the click.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "gui/catalog/CatalogViews.h"
#include "gui/catalog/SkillDialog.h"
#include "gui/catalog/WeaponDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace folio::test {
namespace {

class ClickTest : public ProgramTest {
protected:
    void open(FormBase* form)
    {
        form->showFocused();
        QApplication::processEvents();
    }

    // A left click with the mouse, press and release, at the centre of an item of a view.
    static void mouseClick(QAbstractItemView* view, const QModelIndex& index)
    {
        ASSERT_TRUE(index.isValid());
        const QPointF at = view->visualRect(index).center();
        const QPointF global = view->viewport()->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
        QApplication::processEvents();
    }

    static void tick(QListWidget* codes, const char* code)
    {
        const auto found = codes->findItems(QString::fromLatin1(code), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << code;
        found.front()->setCheckState(Qt::Checked);
    }

    CatalogDirectory catalogs; // made before the windows, removed after them
};

TEST_F(ClickTest, WeaponDialogClickOnTheCurrentCellShowsItsWeapon)
{
    WeaponDialog& dlg = *windows->weaponDialog;
    open(&dlg);
    QTableView* table = dlg.StringGrid1;
    ASSERT_EQ(table->currentIndex(), table->model()->index(0, 0)); // the first weapon, unclicked,
    EXPECT_EQ(dlg.Memo1->toPlainText(), QStringLiteral("A long charged blade.")); // is the one shown

    // Clicking the first weapon, already current, shows it.
    mouseClick(table, table->model()->index(0, 0));
    EXPECT_EQ(dlg.Memo1->toPlainText(), QStringLiteral("A long charged blade."));
    EXPECT_EQ(dlg.Edit1->text(), QStringLiteral("35"));

    // Its code "3/B" ticked: available. Sorting by the cost column puts the rifle ("2/B", not
    // ticked) under the current cell; a click on that cell checks the rifle, and "Add" buys nothing.
    tick(dlg.CheckListBox1, "3/B");
    mouseClick(table, table->model()->index(0, 8));
    EXPECT_FALSE(dlg.Label1->isVisible());
    dlg.Button3->click();
    ASSERT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("Pulse Rifle"));
    mouseClick(table, table->currentIndex());
    EXPECT_EQ(dlg.Memo1->toPlainText(), QStringLiteral("Standard issue rifle."));
    EXPECT_TRUE(dlg.Label1->isVisible());
    dlg.Button1->click();
    EXPECT_TRUE(windows->sheet.weapons.isEmpty());
}

TEST_F(ClickTest, NameListClickOnTheSelectedNameShowsItsCatalogRowAgain)
{
    SkillDialog& dlg = *windows->skillDialog;
    open(&dlg);
    const QModelIndex first = dlg.ListBox1->model()->index(0, 0);
    const QString name = first.data().toString();
    mouseClick(dlg.ListBox1, first);
    const QString description = dlg.Memo1->toPlainText();
    const QString field = dlg.Edit2->text();
    ASSERT_FALSE(description.isEmpty()) << name.toStdString();

    // The user overwrites the boxes, then clicks the same name again: its catalog row is back.
    dlg.Memo1->setPlainText(QStringLiteral("my own words"));
    dlg.Edit2->setText(QStringLiteral("Odd"));
    mouseClick(dlg.ListBox1, first);
    EXPECT_EQ(dlg.Memo1->toPlainText(), description);
    EXPECT_EQ(dlg.Edit2->text(), field);
    dlg.Button1->click();
    EXPECT_EQ(windows->sheet.skills.cell(5, 1), description.toStdString());
}

} // namespace
} // namespace folio::test
