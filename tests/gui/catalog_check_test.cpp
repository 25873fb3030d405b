// The catalog check as the player meets it: the line under a purchase dialog's list, and the
// window that lists every finding of the four catalogs.
#include "UiTestSupport.h"

#include "gui/catalog/CatalogCheckWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <string>

namespace folio::test {
namespace {

// A program started in a folder that holds the sample catalogs, one of them with its line
// `missingLine` (1-based) deleted (0: none).
class CatalogCheckTest : public ProgramTest {
protected:
    void SetUp() override {}

    void start(const char* brokenFile = "", int missingLine = 0)
    {
        ASSERT_TRUE(folder_.isValid());
        for (const CatalogDescriptor& d : kCatalogDescriptors)
            writeCatalog(d.fileName, d.fileName == std::string(brokenFile) ? missingLine : 0);
        QDir::setCurrent(folder_.path());
        ProgramTest::SetUp();
    }

    void TearDown() override
    {
        windows.reset();
        QDir::setCurrent(started_);
    }

    // The sample catalog `name` written into the folder, without its line `missingLine`.
    void writeCatalog(const char* name, int missingLine) const
    {
        QFile sample(QDir(QStringLiteral(FOLIO_EXAMPLES_DIR)).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = sample.readAll().split('\n');
        if (missingLine > 0)
            lines.removeAt(missingLine - 1);
        QFile out(folder_.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n'));
    }

    void open(const char* action) const
    {
        control<QAction>(main, action)->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The rows of the check window: file, line, severity, message.
    QList<QStringList> listed() const
    {
        QList<QStringList> rows;
        const QTreeWidget* list = windows->catalogCheck->Findings;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = list->topLevelItem(r);
            rows.append({item->text(0), item->text(1), item->text(2), item->text(3)});
        }
        return rows;
    }

    QTemporaryDir folder_;
    const QString started_ = QDir::currentPath();
};

TEST_F(CatalogCheckTest, APurchaseDialogTellsWhatTheCheckOfItsCatalogFound)
{
    // The cost line "18" of "Climbing Rope, 30 m" deleted: every record after it is shifted.
    start("gear.Dat", 10);
    struct Case {
        const char* action;
        WindowRole role;
        bool findings;
    };
    const Case cases[] = {
        {"Add2", WindowRole::GearPurchase, true},
        {"Add1", WindowRole::AdvantagePurchase, false},
        {"Add3", WindowRole::WeaponPurchase, false},
        {"Add4", WindowRole::SkillPurchase, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        open(c.action);
        FormBase* dialog = windows->window(c.role);
        const auto* line = control<QLabel>(dialog, "CatalogFindings");
        EXPECT_EQ(line->isVisible(), c.findings);
        EXPECT_EQ(control<QPushButton>(dialog, "FindingsButton")->isVisible(), c.findings);
        if (c.findings) {
            EXPECT_TRUE(line->toolTip().startsWith(QStringLiteral("gear.Dat: 1 error")))
                << line->toolTip().toStdString();
            EXPECT_TRUE(line->toolTip().contains(QStringLiteral("line 10"))) << line->toolTip().toStdString();
            // Cut to its room, never wider than the window.
            EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
        }
        dialog->hide();
        QApplication::processEvents();
    }
}

TEST_F(CatalogCheckTest, TheCheckWindowListsEveryFindingAndChecksAgainWhenShown)
{
    start("gear.Dat", 10);
    open("Add2");
    FormBase* gear = windows->window(WindowRole::GearPurchase);
    control<QPushButton>(gear, "FindingsButton")->click();
    QApplication::processEvents();
    QApplication::processEvents();
    CatalogCheckWindow* check = windows->catalogCheck.get();
    ASSERT_TRUE(check->isVisible());
    EXPECT_EQ(check->windowTitle(), QStringLiteral("Catalog Check"));
    const QList<QStringList> rows = listed();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].mid(0, 3), (QStringList{"gear.Dat", "10", "error"}));
    for (const QStringList& row : rows)
        EXPECT_EQ(row[0], QStringLiteral("gear.Dat")) << row.join(' ').toStdString();
    EXPECT_TRUE(check->Summary->text().contains(QStringLiteral("1 error")))
        << check->Summary->text().toStdString();

    // The player mends the file; the window checks again when it is shown again, and at "Check Again".
    writeCatalog("gear.Dat", 0);
    check->Button1->click();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(check->Summary->text(), QStringLiteral("The four catalogs were checked: no findings."));

    writeCatalog("gear.Dat", 10);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(check, &escape);
    EXPECT_FALSE(check->isVisible());
    main->activateWindow(); // as the desktop does when a window closes
    QApplication::processEvents();
    ctl<QPushButton>("CheckCatalogsButton")->click(); // from the main window
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(check->isVisible());
    EXPECT_FALSE(listed().isEmpty());
}

TEST_F(CatalogCheckTest, CatalogsFoundNowhereAreFindingsOfTheirOwn)
{
    start();
    QFile::remove(QStringLiteral("Weapon.Dat"));
    ctl<QPushButton>("CheckCatalogsButton")->click();
    QApplication::processEvents();
    QApplication::processEvents();
    const QList<QStringList> rows = listed();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].mid(0, 3), (QStringList{"Weapon.Dat", "", "error"}));
    EXPECT_TRUE(rows[0][3].startsWith(QStringLiteral("File not found"))) << rows[0][3].toStdString();
}

} // namespace
} // namespace folio::test
