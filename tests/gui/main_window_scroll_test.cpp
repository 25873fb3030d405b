// A change elsewhere on the sheet leaves the tables where the player scrolled them.
#include "UiTestSupport.h"

#include "core/base/Text.h"

#include <QScrollBar>
#include <QTableView>

namespace folio::test {
namespace {

using MainWindowScrollTest = ProgramTest;

TEST_F(MainWindowScrollTest, TypingElsewhereKeepsTheTablesScrolledAndUnreset)
{
    Sheet& s = windows->sheet;
    guarded(s, [&] {
        for (int i = 0; i < 200; ++i)
            s.skills.append({"Skill " + toText(i), "1", "2", "", "Mental", "", "0", "0"});
        s.recalculateRollModifiers();
        s.recalculateTotals();
    });
    auto* skills = ctl<QTableView>("StringGrid2");
    QApplication::processEvents();
    QScrollBar* bar = skills->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    int resets = 0;
    QObject::connect(skills->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });

    typeInto(ctl<QLineEdit>("Edit16"), QStringLiteral("Kara"));
    typeInto(ctl<QLineEdit>("Edit11"), QStringLiteral("300"));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(resets, 0);

    // A change of the table itself is shown at once, and the table stays where it was scrolled.
    const int scrolled = bar->value();
    guarded(s, [&] {
        s.skills.append({"Skill 200", "1", "2", "", "Mental", "", "0", "0"});
        s.recalculateRollModifiers();
        s.recalculateTotals();
    });
    QApplication::processEvents();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(skills->model()->rowCount(), 201);
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_EQ(s.skills.currentRow(), 1);

    // Coming back to the window writes no title anew and resets nothing.
    main->activate();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(bar->value(), scrolled);
}

} // namespace
} // namespace folio::test
