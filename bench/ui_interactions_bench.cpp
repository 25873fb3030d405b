// What the player waits for, in the real windows: every command, each with the repaint of the
// windows it changed, and every window's opening up to its first paint. Two sizes: a real one
// (catalogs of 1,000 records, a sheet of 300 rows: 100 weapons, 100 skills, 100 gear rows) and a
// large one (10,000 records, 3,000 rows). Targets: real size, median under 16 ms and slowest
// under 33 ms; large size, each under 50 ms.
#include "GuiBench.h"

#include "core/base/Text.h"
#include "core/persistence/CharacterDocument.h"
#include "gui/Windows.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Questions.h"
#include "gui/catalog/GearDialog.h"
#include "gui/sheet/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using folio::toText;

// The four catalog files with `records` records each, all of the same few names' patterns.
void writeCatalogs(const QString& dir, int records)
{
    const auto write = [&](const char* name, const std::function<std::string(int)>& record) {
        std::ofstream out(QDir(dir).filePath(QString::fromLatin1(name)).toStdString(), std::ios::binary);
        for (int r = 0; r < records; ++r)
            out << record(r);
    };
    const char* codes[] = {"1/A", "2/A", "3/B", "4/C", "2/D", "Custom"};
    const char* classes[] = {"Athletic", "Physical", "Mental", "Social"};
    write("Advan.dat", [](int r) {
        return "Advantage " + toText(r) + "\r\nA gift of birth.\r\n" + toText(1 + r % 3) + "\r\n";
    });
    write("gear.Dat", [&](int r) {
        return "Gear item " + toText(r) + "\r\n" + toText(1 + r % 500) + "\r\n" + codes[r % 6] +
               "\r\nA useful piece of kit for the field.\r\n";
    });
    write("Weapon.Dat", [&](int r) {
        return "Weapon model " + toText(r) + "\r\nSmall Arms\r\n2d6\r\n4\r\n10\r\n18\r\n12\r\n" +
               codes[r % 6] + "\r\n" + toText(50 + r % 950) + "\r\nA sidearm of the line regiments.\r\n";
    });
    write("Skills.Dat", [&](int r) {
        return "Skill " + toText(r) + "\r\nPractised in the field.\r\n" + std::string(classes[r % 4]) +
               "\r\n";
    });
}

// The program with its windows, in a folder of catalogs, and a character of `rows` rows that is
// also saved there as "Big.KSF".
class Program {
public:
    Program(int records, int rows)
    {
        writeCatalogs(folder_.path(), records);
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        {
            folio::ScopedErrorReporter quiet([](const std::string&) {});
            windows = folio::createWindows();
        }
        main = windows->mainWindow.get();
        main->show();
        folio::Sheet& s = windows->sheet;
        folio::guarded(s, [&] {
            folio::Sheet::Batch batch(s);
            s.setStartingCash("90000000");
            for (int r = 0; r < rows / 3; ++r) {
                const std::string n = toText(r * 7 % records);
                s.gear.append({"1", "Gear item " + n});
                s.weapons.append({"Weapon model " + n, "Small Arms", "2d6", "4", "10", "18", "12", "1/A",
                                  toText(50 + r % 950), "A sidearm of the line regiments."});
                s.skills.append({"Skill " + n, toText(1 + r % 6), "2", "", "Mental",
                                 "Practised in the field.", "0", "0"});
                s.advantages.push_back("Advantage " + n);
            }
            s.recalculateRollModifiers();
            s.recalculateTotals();
        });
        windows->document.saveAs("Big.KSF");
        settle();
        // A player looks at the window a moment before the first command: what the program does
        // meanwhile (measuring the weapon catalog ahead) is done by then.
        QEventLoop moment;
        QTimer::singleShot(1000, &moment, &QEventLoop::quit);
        moment.exec();
    }

    ~Program()
    {
        windows.reset();
        QDir::setCurrent(previous_);
    }

    // The events the last step caused, and the repaint of every window shown.
    void settle() const
    {
        QApplication::processEvents();
        for (folio::FormBase* form : windows->forms())
            if (form->isVisible())
                form->repaint();
    }

    void trigger(const char* action) const { main->findChild<QAction*>(QLatin1String(action))->trigger(); }
    template <class T>
    T* find(const QWidget* window, const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }

    std::unique_ptr<folio::Windows> windows;
    folio::MainWindow* main = nullptr;

private:
    QTemporaryDir folder_;
    QString previous_;
};

struct Size {
    int records, rows;
};
constexpr Size kSizes[] = {{1000, 300}, {10000, 3000}};

Program& program(const benchmark::State& state)
{
    // One program per size, kept for the run: making it is no part of any measurement.
    static std::unique_ptr<Program> made[2];
    const auto i = static_cast<std::size_t>(state.range(0));
    if (!made[i]) {
        made[i] = std::make_unique<Program>(kSizes[i].records, kSizes[i].rows);
        folio_bench::atBenchmarksEnd().push_back([i] { made[i].reset(); });
    }
    return *made[i];
}

// ---- opening a window, up to its first paint (then closed, unmeasured)

struct Opening {
    const char* name;
    std::function<void(Program&)> open;
    folio::WindowRole role;
};

const Opening kOpenings[] = {
    {"Advantages", [](Program& p) { p.trigger("Add1"); }, folio::WindowRole::AdvantagePurchase},
    {"Gear", [](Program& p) { p.trigger("Add2"); }, folio::WindowRole::GearPurchase},
    {"Weapons", [](Program& p) { p.trigger("Add3"); }, folio::WindowRole::WeaponPurchase},
    {"Skills", [](Program& p) { p.trigger("Add4"); }, folio::WindowRole::SkillPurchase},
    {"Packages", [](Program& p) { p.trigger("AddPackage1"); }, folio::WindowRole::SkillPackages},
    {"EditSkill", [](Program& p) { p.trigger("EDit18"); }, folio::WindowRole::EditSkill},
    {"Print", [](Program& p) { p.find<QPushButton>(p.main, "Button2")->click(); }, folio::WindowRole::Print},
    {"Preview", [](Program& p) { p.windows->previewSheet(); }, folio::WindowRole::PrintPreview},
    {"SaveAs", [](Program& p) { p.find<QPushButton>(p.main, "Button1")->click(); },
     folio::WindowRole::SaveAs},
    {"Load", [](Program& p) { p.find<QPushButton>(p.main, "Button3")->click(); }, folio::WindowRole::Load},
    {"Mode", [](Program& p) { p.find<QPushButton>(p.main, "Button6")->click(); }, folio::WindowRole::Mode},
    {"Info", [](Program& p) { p.find<QPushButton>(p.main, "Button5")->click(); }, folio::WindowRole::Info},
};

void BM_OpenWindow(benchmark::State& state)
{
    Program& p = program(state);
    const Opening& opening = kOpenings[state.range(1)];
    state.SetLabel(opening.name);
    folio::FormBase* window = p.windows->window(opening.role);
    for (auto _ : state) {
        opening.open(p);
        p.settle();
        state.PauseTiming();
        window->hide();
        p.main->activateWindow();
        p.settle();
        state.ResumeTiming();
    }
}

// Coming back to the main window from a dialog: its activation, with the repaint.
void BM_BackToMainWindow(benchmark::State& state)
{
    Program& p = program(state);
    folio::FormBase* mode = p.windows->window(folio::WindowRole::Mode);
    for (auto _ : state) {
        state.PauseTiming();
        mode->showFocused();
        p.settle();
        state.ResumeTiming();
        mode->hide();
        p.main->activateWindow();
        p.settle();
    }
}

// ---- commands: each timed with its repaint, then taken back unmeasured (undo)

struct Command {
    const char* name;
    std::function<void(Program&)> run;
    bool undoAfter; // taken back, unmeasured, so that every round starts from the same sheet
    // Unmeasured, before each round: what the command needs to have something to do.
    std::function<void(Program&)> prepare = [](Program&) {};
};

// A key typed into the character's name.
void typeIntoName(Program& p, QChar key)
{
    QLineEdit* name = p.find<QLineEdit>(p.main, "Edit16");
    name->setText(name->text() + key);
}

// What a command changes, to make sure that it ran: the tables, the name, the money, the file.
std::string fingerprint(const Program& p)
{
    const folio::Sheet& s = p.windows->sheet;
    std::string weapons, gear;
    for (int r = 1; r < s.weapons.rowCount(); ++r)
        weapons += s.weapons.cell(0, r);
    for (int r = 1; r < s.gear.rowCount(); ++r)
        gear += s.gear.cell(0, r) + ",";
    return toText(s.gear.rowCount()) + "/" + toText(s.skills.rowCount()) + "/" + weapons + "/" +
           s.characterName + "/" + s.gearMoney + "/" + p.windows->document.fileName() + "/" +
           (p.windows->document.isModified() ? "changed" : "saved");
}

void undo(Program& p)
{
    folio::guarded(p.windows->sheet, [&] { p.windows->sheet.undo(); });
}

const Command kCommands[] = {
    {"AddGear",
     [](Program& p) {
         // The player picks an item in the open dialog and adds it.
         folio::GearDialog* gear = p.windows->gearDialog.get();
         gear->ListBox1->setCurrentIndex(gear->ListBox1->model()->index(0, 0));
         gear->Button1->click();
     },
     true,
     [](Program& p) {
         // The dialog is open, and buys whatever an item's availability code.
         folio::GearDialog* gear = p.windows->gearDialog.get();
         gear->showFocused();
         p.settle();
         if (gear->CheckBox1->isChecked())
             gear->CheckBox1->click();
     }},
    {"RemoveGear", [](Program& p) { p.trigger("Remove2"); }, true},
    {"RemoveWeapon", [](Program& p) { p.trigger("Remove3"); }, true},
    {"ClearGear", [](Program& p) { p.trigger("Clear1"); }, true},
    {"SortWeapons", [](Program& p) { p.trigger("Sort1"); }, true},
    {"TypeAKey", [](Program& p) { typeIntoName(p, QLatin1Char('x')); }, true},
    {"ModeSwitch",
     [](Program& p) {
         auto* mode = p.windows->modeWindow.get();
         p.find<QRadioButton>(mode, "RadioButton2")->click();
         p.find<QRadioButton>(mode, "RadioButton1")->click();
     },
     false, [](Program& p) { p.windows->modeWindow->showFocused(); }},
    {"TakePackage",
     [](Program& p) {
         auto* packages = p.windows->skillPackagesDialog.get();
         p.find<QRadioButton>(packages, "RadioButton1")->click();
         p.find<QPushButton>(packages, "Button2")->click();
     },
     true, [](Program& p) { p.windows->skillPackagesDialog->showFocused(); }},
    {"Undo", [](Program& p) { undo(p); }, false, [](Program& p) { typeIntoName(p, QLatin1Char('u')); }},
    {"Load",
     [](Program& p) {
         // The changes made since are let go; the character is replaced.
         folio::ScopedAsker replace([](folio::Question q, const std::string&) {
             return q == folio::Question::UnsavedChanges ? folio::Answer::Discard : folio::Answer::Replace;
         });
         p.windows->loadDialog->Button1->click();
     },
     false,
     [](Program& p) {
         p.find<QPushButton>(p.main, "Button3")->click();
         p.settle();
         p.windows->loadDialog->Edit1->setText(QStringLiteral("Big.KSF"));
     }},
    {"Save", [](Program& p) { p.windows->saveAsDialog->Button1->click(); }, false,
     [](Program& p) {
         typeIntoName(p, QLatin1Char('s'));
         p.find<QPushButton>(p.main, "Button1")->click();
         p.settle();
         p.windows->saveAsDialog->Edit1->setText(QStringLiteral("Copy.KSF"));
     }},
};

void BM_Command(benchmark::State& state)
{
    Program& p = program(state);
    const Command& command = kCommands[state.range(1)];
    state.SetLabel(command.name);
    // The skill packages panel of a human (Inner Sphere), whose Take adds skills.
    p.find<QSpinBox>(p.main, "SpinEdit1")->setValue(0);
    for (auto _ : state) {
        state.PauseTiming();
        command.prepare(p);
        p.settle();
        state.ResumeTiming();
        const std::string before = fingerprint(p);
        command.run(p);
        p.settle();
        state.PauseTiming();
        if (fingerprint(p) == before && std::string(command.name) != "ModeSwitch") {
            state.ResumeTiming();
            state.SkipWithError("the command changed nothing");
            break;
        }
        if (command.undoAfter)
            undo(p);
        for (folio::FormBase* form : p.windows->forms())
            if (form != p.main)
                form->hide();
        p.main->activateWindow();
        p.settle();
        state.ResumeTiming();
    }
}

// Each round is one command on its own, so that the slowest of them is seen: fifteen rounds, their
// median and their maximum.
void rounds(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true);
    b->ComputeStatistics("max",
                         [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void sizesAnd(benchmark::internal::Benchmark* b, int count)
{
    for (int size = 0; size < 2; ++size)
        for (int i = 0; i < count; ++i)
            b->Args({size, i});
    rounds(b);
}

} // namespace

BENCHMARK(BM_OpenWindow)
    ->Apply([](benchmark::internal::Benchmark* b) { sizesAnd(b, int(std::size(kOpenings))); })
    ->ArgNames({"size", "window"});
BENCHMARK(BM_BackToMainWindow)->Arg(0)->Arg(1)->ArgName("size")->Apply(rounds);
BENCHMARK(BM_Command)
    ->Apply([](benchmark::internal::Benchmark* b) { sizesAnd(b, int(std::size(kCommands))); })
    ->ArgNames({"size", "command"});
