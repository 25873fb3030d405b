// The commands of the main window's right-click menus, chosen through their menu actions: what
// the sheet, its totals, the Info box and the dialogs show afterwards.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "core/catalog/CatalogReader.h"
#include "core/catalog/Purchases.h"
#include "gui/base/GridModel.h"
#include "gui/base/InfoBox.h"
#include "gui/catalog/AdvantageDialog.h"
#include "gui/catalog/CatalogViews.h"
#include "gui/catalog/WeaponDialog.h"

#include <QAction>
#include <QListView>
#include <QProgressBar>
#include <QTableView>

#include <string>
#include <vector>

namespace folio::test {
namespace {

class ListCommandTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The catalog tables as the dialogs' activations leave them.
        Catalogs& c = windows->catalogs;
        guarded(windows->sheet, [&] {
            loadCatalog(c.advantages, CatalogKind::Advantages);
            loadCatalog(c.gear, CatalogKind::Gear);
            clearTable(c.weapons);
            writeWeaponTitles(c.weapons);
            appendCatalogFile(c.weapons, CatalogKind::Weapons);
        });
    }

    void choose(const char* action)
    {
        ctl<QAction>(action)->trigger();
        QApplication::processEvents();
    }

    // Makes a cell of a sheet table current, as a click on it does.
    void setCurrent(const char* table, int col, int gridRow)
    {
        auto* view = ctl<QTableView>(table);
        view->setCurrentIndex(view->model()->index(gridRow - 1, col));
    }

    QString text(const char* mainControl) const { return ctl<QLineEdit>(mainControl)->text(); }

    static std::vector<std::string> column(const Grid& g, int col)
    {
        std::vector<std::string> out;
        for (int r = g.firstDataRow(); r < g.rowCount(); ++r)
            out.push_back(g.cell(col, r));
        return out;
    }

    CatalogDirectory catalogs;
};

TEST_F(ListCommandTest, AdvantageListRemoveClearAndInfo)
{
    Sheet& s = windows->sheet;
    guarded(s, [&] {
        s.advantages = {"Exceptional Build", "ExtraEdge", "Lost Art"};
        s.advantagePointsUsed = "9";
        s.edge = "2";
        s.applyExceptionalAdvantages();
        s.build.set(7);
    });
    auto* list = ctl<QListView>("ListBox1");
    InfoBox& info = *windows->infoBox;

    list->setCurrentIndex(list->model()->index(1, 0));
    choose("Remove1"); // "ExtraEdge": Edge and its cost come off
    EXPECT_EQ(text("Edit15"), QStringLiteral("1"));
    EXPECT_EQ(text("Edit5"), QStringLiteral("8"));
    ASSERT_EQ(list->model()->rowCount(), 2);

    list->setCurrentIndex(list->model()->index(1, 0));
    choose("Remove1"); // not in the catalog: removed, points left alone, and said so
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(text("Edit5"), QStringLiteral("8"));
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.text().rfind("No cost was found for \"Lost Art\"", 0), 0u) << info.text();

    // Info reads the catalog again: the description, and an open advantage dialog shows the
    // catalog as it is now.
    windows->advantageDialog->show();
    catalogs.write("Advan.dat", "Exceptional Build\r\nBuild may rise to 7, now with a note.\r\n2\r\n");
    list->setCurrentIndex(list->model()->index(0, 0));
    choose("Info1");
    EXPECT_EQ(info.text(), "Build may rise to 7, now with a note.");
    EXPECT_EQ(QApplication::activeWindow(), &info);
    EXPECT_EQ(windows->advantageDialog->ListBox1->model()->rowCount(), 2);
    EXPECT_EQ(windows->advantageDialog->ListBox1->model()->index(0, 0).data().toString(),
              QStringLiteral("Exceptional Build"));

    // A name that is gone from the catalog: the error, and the Info box keeps its text.
    catalogs.write("Advan.dat", "Keen Senses\r\nNotices what others miss.\r\n1\r\n");
    {
        ErrorRecorder errors;
        choose("Info1");
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_NE(errors.messages[0].find("Exceptional Build"), std::string::npos);
    }
    EXPECT_EQ(info.text(), "Build may rise to 7, now with a note.");

    choose("ClearAll1"); // Build falls back to 6 with its Exceptional advantage gone
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(text("Edit5"), QStringLiteral("0"));
    EXPECT_EQ(s.build.value(), 6);
    EXPECT_EQ(s.build.upper(), 6);
    EXPECT_EQ(text("Edit15"), QStringLiteral("1"));
}

TEST_F(ListCommandTest, GearTableRemoveClearAndInfo)
{
    Sheet& s = windows->sheet;
    guarded(s, [&] {
        s.gear.append({"3", "Rope, 20 m"});
        s.gear.append({"1", "Field Radio"});
        recalculateMoneyTotals(s, windows->catalogs.gear, windows->catalogs.weapons);
    });
    EXPECT_EQ(text("Edit6"), QStringLiteral("165"));

    setCurrent("StringGrid3", 1, 1);
    choose("Remove2"); // one piece of three
    EXPECT_EQ(column(s.gear, 0), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(text("Edit6"), QStringLiteral("150"));

    choose("Info2");
    EXPECT_EQ(windows->infoBox->text(), "Braided climbing rope.");

    setCurrent("StringGrid3", 0, 2);
    choose("Remove2"); // the last piece: the row goes
    EXPECT_EQ(column(s.gear, 1), (std::vector<std::string>{"Rope, 20 m"}));
    EXPECT_EQ(text("Edit6"), QStringLiteral("30"));

    choose("Clear1");
    EXPECT_TRUE(s.gear.isEmpty());
    EXPECT_EQ(s.gear.rowCount(), 2);
    EXPECT_EQ(ctl<QTableView>("StringGrid3")->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Item"));
    EXPECT_EQ(text("Edit6"), QStringLiteral("0"));
}

TEST_F(ListCommandTest, WeaponTableSortRemoveInfoAndClear)
{
    Sheet& s = windows->sheet;
    guarded(s, [&] {
        s.weapons.append({"Arc Lance", "Blades", "10", "", "", "", "", "3/B", "35", "A long charged blade."});
        s.weapons.append(
            {"Pulse Rifle", "Rifle", "9", "", "", "", "", "2/B", "100", "Standard issue rifle."});
        s.weapons.append({"Hand Cannon", "Pistol", "12", "", "", "", "", "1/A", "20", "Heavy sidearm."});
        recalculateMoneyTotals(s, windows->catalogs.gear, windows->catalogs.weapons);
    });
    QProgressBar* gauge = windows->weaponDialog->Gauge1;
    const int gaugeBefore = gauge->value();

    setCurrent("StringGrid1", 2, 1); // the Dmg column
    choose("Sort1");
    EXPECT_EQ(column(s.weapons, 2), (std::vector<std::string>{"10", "12", "9"}));
    EXPECT_EQ(s.weapons.cell(0, 0), "Weapon");
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_NE(gauge->value(), gaugeBefore); // the sort drove it all the same

    setCurrent("StringGrid1", 0, 3); // "Pulse Rifle" after the sort
    choose("Info3");
    EXPECT_EQ(windows->infoBox->text(), "Standard issue rifle.");
    choose("Remove3");
    EXPECT_EQ(column(s.weapons, 0), (std::vector<std::string>{"Arc Lance", "Hand Cannon"}));
    EXPECT_EQ(text("Edit7"), QStringLiteral("55"));

    choose("Clear2");
    EXPECT_TRUE(s.weapons.isEmpty());
    EXPECT_EQ(s.weapons.rowCount(), 2);
    EXPECT_EQ(text("Edit7"), QStringLiteral("0"));
}

TEST_F(ListCommandTest, SkillTableDeleteInfoEditAndClear)
{
    Sheet& s = windows->sheet;
    guarded(s, [&] {
        s.skills.append({"+Recon", "", "20", "", "", "", "", ""});
        s.skills.append({"-Climbing", "2", "0", "", "Athletic", "Up walls.", "2", "0"});
        s.skills.append({"-Tracking", "1", "0", "", "Mental", "Reading signs.", "1", "0"});
        s.skills.append({"Gunnery", "2", "3", "", "Physical", "Aiming heavy guns.", "0", "0"});
        s.recalculateRollModifiers();
        s.recalculateTotals();
    });
    EXPECT_EQ(text("Edit8"), QStringLiteral("23"));

    setCurrent("StringGrid2", 0, 4);
    choose("Info4");
    EXPECT_EQ(windows->infoBox->text(), "Aiming heavy guns.");

    setCurrent("StringGrid2", 0, 1);
    choose("EDit18"); // a package header cannot be edited
    EXPECT_FALSE(windows->forms()[8]->isVisible());

    setCurrent("StringGrid2", 0, 2);
    choose("Delete1"); // a member row stays
    EXPECT_EQ(s.skills.rowCount(), 5);

    setCurrent("StringGrid2", 0, 1);
    choose("Delete1"); // the header goes with its members, the skill after them stays
    EXPECT_EQ(column(s.skills, 0), (std::vector<std::string>{"Gunnery"}));
    EXPECT_EQ(text("Edit8"), QStringLiteral("3"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("13"));

    choose("Clear3");
    EXPECT_TRUE(s.skills.isEmpty());
    EXPECT_EQ(text("Edit8"), QStringLiteral("0"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("16"));
}

} // namespace
} // namespace folio::test
