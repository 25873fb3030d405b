// A long session of the player's: the memory the program holds stays flat over tens of thousands
// of commands (priorities and attributes changed, rows bought and removed, undo and redo), once
// the undo history is full.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "gui/catalog/AdvantageDialog.h"
#include "gui/catalog/GearDialog.h"

#include <QAction>
#include <QListView>
#include <QPushButton>
#include <QTableView>

#include <fstream>
#include <functional>
#include <random>

namespace folio::test {
namespace {

// The memory the process holds (its resident set), in bytes.
long residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4096;
}

class LongSessionTest : public ProgramTest {
protected:
    CatalogDirectory catalogs;
};

TEST_F(LongSessionTest, MemoryStaysFlatOverThirtyThousandRandomCommands)
{
    ErrorRecorder errors; // a purchase the rules refuse, or an Info text: not the point here
    GearDialog* gear = windows->gearDialog.get();
    AdvantageDialog* advantages = windows->advantageDialog.get();
    gear->showFocused();
    if (gear->CheckBox1->isChecked()) // any item may be bought
        gear->CheckBox1->click();
    advantages->showFocused();
    main->showFocused();
    QApplication::processEvents();

    std::mt19937 random(20261220);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto typeNumber = [&](const char* spin, int upper) {
        auto* box = ctl<QSpinBox>(spin);
        typeInto(box, QString::number(pick(upper + 1)));
        leave(box);
    };
    const auto buy = [&](QListView* list, QPushButton* add) {
        if (list->model()->rowCount() > 0)
            list->setCurrentIndex(list->model()->index(pick(list->model()->rowCount()), 0));
        add->click();
    };
    static const char* const kPriorities[] = {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4",
                                              "SpinEdit5"};
    static const char* const kAttributes[] = {"SpinEdit6", "SpinEdit7", "SpinEdit8", "SpinEdit9",
                                              "SpinEdit10"};
    const std::function<void()> commands[] = {
        [&] { typeNumber(kPriorities[pick(5)], 4); },
        [&] { typeNumber(kPriorities[pick(5)], 4); },
        [&] { typeNumber(kAttributes[pick(5)], 6); },
        [&] { buy(gear->ListBox1, gear->Button1); },
        [&] {
            auto* table = ctl<QTableView>("StringGrid3");
            table->setCurrentIndex(table->model()->index(pick(table->model()->rowCount()), 0));
            ctl<QAction>("Remove2")->trigger();
        },
        [&] { buy(advantages->ListBox1, advantages->Button1); },
        [&] {
            auto* list = ctl<QListView>("ListBox1");
            const int count = list->model()->rowCount();
            list->setCurrentIndex(count > 0 ? list->model()->index(pick(count), 0) : QModelIndex());
            ctl<QAction>("Remove1")->trigger();
        },
        [&] { ctl<QAction>("UndoAction")->trigger(); },
        [&] { ctl<QAction>("RedoAction")->trigger(); },
    };
    int mostGear = 0;
    const auto run = [&](int count) {
        for (int i = 0; i < count; ++i) {
            commands[pick(std::size(commands))]();
            QApplication::processEvents();
            mostGear = std::max(mostGear, windows->sheet.gear.rowCount());
        }
    };

    run(2000); // the undo history fills, the toolkit's caches settle
    const long before = residentBytes();
    run(30000);
    const long growth = residentBytes() - before;
    EXPECT_LT(growth, 2 * 1024 * 1024) << growth << " bytes more";
    EXPECT_GT(mostGear, 5); // the purchases went through
}

} // namespace
} // namespace folio::test
