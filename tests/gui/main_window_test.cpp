// The main window: typing into the sheet, warnings in red, the buttons, the Info box and the
// general error handler.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "gui/base/GridModel.h"
#include "gui/base/InfoBox.h"

#include <QAction>
#include <QHeaderView>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace folio::test {
namespace {

using MainWindowTest = ProgramTest;

// The two costs stay at 250 + 300 = 550 while the starting cash is typed, so each expected
// remainder is the typed amount less 550: 1000 leaves 450 and 100 leaves -450.
TEST_F(MainWindowTest, TypedStartingCashUpdatesTheRemainingCash)
{
    // Only the costs are set by hand. The loop below never calls recalculateTotals() itself, so
    // typing alone has to bring the remainder and the warning up to date.
    guarded(windows->sheet, [&] {
        windows->sheet.gearMoney = "250";
        windows->sheet.weaponMoney = "300";
        windows->sheet.changed();
    });
    struct Case {
        const char* typed;
        const char* remaining;
        bool red;
    };
    const Case cases[] = {
        {"1000", "450", false}, {"100", "-450", true}, {"abc", "-550", true}, // letters count as 0
        {"550", "0", false},                                                  // 0 is not a warning
        {"", "-550", true},
    };
    auto* cash = ctl<QLineEdit>("Edit11");
    // The cases share one field, so each typed text must replace the one before it. An empty field
    // counts like letters: 0 - 550 = -550.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(cash, QString::fromLatin1(c.typed));
        EXPECT_EQ(windows->sheet.startingCash, c.typed);
        EXPECT_EQ(ctl<QLineEdit>("Edit12")->text(), QString::fromLatin1(c.remaining));
        EXPECT_EQ(hasRedBackground(ctl<QLabel>("Label32")), c.red);
        EXPECT_EQ(cash->text(), QString::fromLatin1(c.typed)); // the typed text stays as typed
    }
}

TEST_F(MainWindowTest, ConflictingPrioritiesAreRedUnderStandardOnly)
{
    // The other four priorities keep their start values, so only the 4 occurs twice. Both spin
    // boxes of the pair turn red, not just the one that was typed into.
    typeInto(ctl<QSpinBox>("SpinEdit2"), QStringLiteral("4")); // 4, 4, 2, 1, 0
    const bool expectedRed[] = {true, true, false, false, false};
    const char* spins[] = {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4", "SpinEdit5"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hasRedText(ctl<QWidget>(spins[i])), expectedRed[i]) << spins[i];
    EXPECT_EQ(ctl<QLabel>("Label7")->text(), QStringLiteral("30"));

    // Under this system repeats are allowed and the sum counts instead: 4 + 4 + 2 + 1 + 0 = 11 is
    // over 10, so the red moves from the priorities to the total in Edit20.
    ctl<QRadioButton>("RadioButton2")->click(); // "10 Point System"
    for (const char* spin : spins)
        EXPECT_FALSE(hasRedText(ctl<QWidget>(spin))) << spin;
    // isVisible() is true only when the parents are shown as well, so these checks need the main
    // window on the screen.
    EXPECT_TRUE(ctl<QLabel>("Label37")->isVisible());
    EXPECT_TRUE(ctl<QLineEdit>("Edit20")->isVisible());
    EXPECT_EQ(ctl<QLineEdit>("Edit20")->text(), QStringLiteral("11"));
    EXPECT_TRUE(hasRedText(ctl<QWidget>("Edit20")));

    // The limit itself passes: a sum of exactly 10 takes the red away.
    typeInto(ctl<QSpinBox>("SpinEdit4"), QStringLiteral("0")); // 4, 4, 2, 0, 0: 10 points
    EXPECT_FALSE(hasRedText(ctl<QWidget>("Edit20")));

    ctl<QRadioButton>("RadioButton1")->click(); // back to Standard: repeats are red again at once
    // Now two values repeat, the 4s and the 0s, and only the 2 in the middle stands alone. Nothing
    // is typed after the click, so the change of system has to recolour the boxes itself.
    const bool redAgain[] = {true, true, false, true, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hasRedText(ctl<QWidget>(spins[i])), redAgain[i]) << spins[i];
    EXPECT_FALSE(ctl<QLineEdit>("Edit20")->isVisible());
}

// A priority runs from 0 to 4. Typing never corrects the text, because a half-typed number would
// be changed under the user's hands; the bounds are applied when the box loses the focus.
TEST_F(MainWindowTest, LeavingAPriorityBringsItIntoItsBounds)
{
    auto* race = ctl<QSpinBox>("SpinEdit1");
    struct Case {
        const char* typed;
        int value;
        const char* race;
    };
    // Numbers outside the range go to the nearer bound, so 9 becomes 4 and -3 becomes 0. Text that
    // is no number counts as 0, and so does 99999999999, which is too large for a 32-bit int: it
    // does not become 4. Except for the last, each row expects another value than the row before
    // it, so a value left over from the previous row would be noticed.
    const Case cases[] = {
        {"2", 2, "Clan Warrior"}, {"9", 4, "Elemental"},  {"abc", 0, "Human"}, {"3", 3, "Clan Pilot"},
        {"-3", 0, "Human"},       {"+4", 4, "Elemental"}, {"", 0, "Human"},    {"99999999999", 0, "Human"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(race, QString::fromLatin1(c.typed));
        // While typing, the text stands as typed.
        EXPECT_EQ(race->text(), QString::fromLatin1(c.typed));
        // Leaving also rewrites the text from the stored number, so "+4" turns into "4" and "abc"
        // into "0".
        leave(race);
        EXPECT_EQ(windows->sheet.racePriority.value(), c.value);
        EXPECT_EQ(race->text(), QString::number(c.value));
        EXPECT_EQ(ctl<QLabel>("Label6")->text(), QString::fromLatin1(c.race));
    }
}

TEST_F(MainWindowTest, AnAttributeAboveItsBoundStopsAtTheBound)
{
    auto* build = ctl<QSpinBox>("SpinEdit6");
    typeInto(build, QStringLiteral("7"));
    leave(build);
    EXPECT_EQ(build->text(), QStringLiteral("6"));
    EXPECT_EQ(ctl<QLineEdit>("Edit1")->text(), QStringLiteral("9")); // 18 - ((6 + 2) + (0 + 1))
    // Steps stop at the bounds too: 6 + 1 stays 6, and 6 - 10 ends at 0 rather than -4. The sheet
    // has the new value without a leave() in between.
    build->stepBy(1);
    EXPECT_EQ(windows->sheet.build.value(), 6);
    build->stepBy(-10);
    EXPECT_EQ(windows->sheet.build.value(), 0);
    // With build at 0 the same sum gives 18 - ((0 + 2) + (0 + 1)) = 15.
    EXPECT_EQ(ctl<QLineEdit>("Edit1")->text(), QStringLiteral("15"));
}

TEST_F(MainWindowTest, ARemainderBelowZeroTurnsItsCaptionRed)
{
    Sheet& s = windows->sheet;
    struct Case {
        const char* caption;
        const char* remainingField;
        // Each row writes another field of the sheet, so the setter is a function. The lambdas
        // hold the sheet by reference and must not outlive it.
        std::function<void(const char*)> setUsed;
        const char* over;
        const char* overRemaining;
    };
    // Each used amount is just over what the fresh sheet allows: 1 - 3 = -2 advantage points, 16 -
    // 17 = -1 skill points, and 0 - 1 = -1 of cash.
    const Case cases[] = {
        {"Label29", "Edit10", [&](const char* v) { s.advantagePointsUsed = v; }, "3", "-2"},
        {"Label35", "Edit14", [&](const char* v) { s.skillPointsUsed = v; }, "17", "-1"},
        {"Label32", "Edit12", [&](const char* v) { s.gearMoney = v; }, "1", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Setting the field only stores a text. The remainder follows from recalculateTotals(),
        // and both belong to one command so that the window shows them together.
        guarded(s, [&] {
            c.setUsed(c.over);
            s.recalculateTotals();
        });
        EXPECT_TRUE(hasRedBackground(ctl<QLabel>(c.caption)));
        EXPECT_EQ(ctl<QLineEdit>(c.remainingField)->text(), QString::fromLatin1(c.overRemaining));
        // Going back to 0 proves that the red is also taken away, and leaves the sheet without
        // this excess for the next row.
        guarded(s, [&] {
            c.setUsed("0");
            s.recalculateTotals();
        });
        EXPECT_FALSE(hasRedBackground(ctl<QLabel>(c.caption)));
    }
}

TEST_F(MainWindowTest, AboutTwiceShowsTheLinesOnce)
{
    auto* about = ctl<QPushButton>("Button5");
    about->click();
    // The second click must replace the text. If it were appended, the title line would be counted
    // twice below.
    about->click();
    InfoBox& info = *windows->infoBox;
    EXPECT_TRUE(info.isVisible());
    const QStringList lines = info.Memo1->toPlainText().split(QLatin1Char('\n'));
    // Stops the test here when lines are missing, since lines[0] and lines[1] would then be read
    // out of range.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Kolossar Folioforge"));
    EXPECT_EQ(lines[1], QStringLiteral("Ver .96\u00DF"));
    EXPECT_EQ(lines.count(QStringLiteral("Kolossar Folioforge")), 1);
    // text() gives the message with one byte for each character, where the memo holds Unicode. The
    // 28 bytes are 19 for the title, 1 for the line break and 8 for the version, whose last
    // character is the single byte DF.
    EXPECT_EQ(info.text().substr(0, 28), "Kolossar Folioforge\nVer .96\xDF");
}

TEST_F(MainWindowTest, GuardReportsTheErrorAndStopsTheCommand)
{
    Sheet& s = windows->sheet;
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string message;
    };
    // Errors of the program and of the standard library are shown with their own text.
    // std::bad_alloc gets a fixed sentence, as its what() differs between libraries, and
    // OutOfMemory puts its words before the action it names. toIntStrict() refuses "12a" as a
    // whole, unlike the typed fields, where letters count as 0.
    const Case cases[] = {
        {"strict conversion", [] { toIntStrict("12a"); }, "'12a' is not a valid integer value"},
        {"file", [] { throw FileError("File not found"); }, "File not found"},
        {"lookup", [] { throw LookupError("not in the catalog"); }, "not in the catalog"},
        {"other", [] { throw std::out_of_range("List index out of bounds (3)"); },
         "List index out of bounds (3)"},
        {"memory", [] { throw std::bad_alloc(); }, "Out of memory: the command stopped before its end"},
        {"memory, named", [] { throw OutOfMemory("loading \"Hero.KSF\""); },
         "Out of memory while loading \"Hero.KSF\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case starts with no messages, so comparing with a list of one
        // also proves that the error was reported exactly once.
        ErrorRecorder errors;
        bool reachedEnd = false;
        // guarded() catches the error and tells of it by returning false; nothing is thrown on
        // into the test.
        const bool done = guarded(s, [&] {
            s.characterName = c.what; // a change before the error stays, and is shown
            s.changed();
            c.fail();
            reachedEnd = true;
        });
        EXPECT_FALSE(done);
        EXPECT_FALSE(reachedEnd);
        EXPECT_EQ(errors.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(ctl<QLineEdit>("Edit16")->text(), QString::fromLatin1(c.what));
    }
}

TEST_F(MainWindowTest, AnErrorInANestedCommandStopsTheOuterOneAndIsShownOnce)
{
    ErrorRecorder errors;
    bool outerFinished = false;
    guarded(windows->sheet, [&] {
        // It is not enough for the inner guarded() to report and return false: the outer command
        // would run on and set outerFinished. The failure has to leave the inner call, yet be
        // reported only once.
        guarded(windows->sheet, [] { toIntStrict("x"); });
        outerFinished = true;
    });
    EXPECT_FALSE(outerFinished);
    EXPECT_EQ(errors.messages, std::vector<std::string>{"'x' is not a valid integer value"});
    // The handler is ready for the next command.
    EXPECT_TRUE(guarded(windows->sheet, [] {}));
}

TEST_F(MainWindowTest, ButtonsAndMenuCommandsOpenTheirWindows)
{
    const CatalogDirectory catalogs; // "Load" reads the catalogs again
    struct Case {
        const char* control;
        int form; // 1-based window number
    };
    const Case cases[] = {
        {"Button2", 8}, {"Button1", 12},      {"Button3", 13},     {"Button6", 14},
        {"Add1", 2},    {"NewAdvantage1", 2}, {"Add2", 4},         {"Add3", 5},
        {"Add4", 6},    {"NewSkill1", 6},     {"AddPackage1", 10},
    };
    const auto forms = windows->forms();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Starts at 1 because index 0 is the main window, which stays open. Hiding the others lets
        // the check below see just what this control opened.
        for (std::size_t i = 1; i < forms.size(); ++i)
            forms[i]->hide();
        // The second run finds the window already open and must leave it open.
        for (int twice = 0; twice < 2; ++twice) {
            // The table mixes push buttons and menu actions. A name with no push button in the
            // main window is taken as an action.
            if (auto* button = main->findChild<QPushButton*>(QString::fromLatin1(c.control)))
                button->click();
            else
                ctl<QAction>(c.control)->trigger();
        }
        // The table counts windows from 1 and the list from 0: "Button2" expects window 8, which
        // is forms[7].
        for (std::size_t i = 0; i < forms.size(); ++i)
            EXPECT_EQ(forms[i]->isVisible(), i == 0 || static_cast<int>(i) + 1 == c.form) << "Form" << i + 1;
    }
    // Window 6 was asked for by Add4 and NewSkill1, twice each, and still stands once among the
    // top-level windows.
    EXPECT_EQ(QApplication::topLevelWidgets().count(windows->forms()[5]), 1);
}

TEST_F(MainWindowTest, InfoBoxCloseHidesItAndLeavingItHidesTheAdvantageDialog)
{
    InfoBox& info = *windows->infoBox;
    info.showMessage("first", false);
    // The new message replaces the first. Byte 80 is the euro sign in Windows-1252; read as
    // Latin-1 it would be a control character.
    info.showMessage("second \x80", true);
    EXPECT_EQ(info.Memo1->toPlainText(), QStringLiteral("second \u20AC"));

    windows->forms()[1]->show(); // the advantage dialog
    // Called directly, so the test does not depend on the platform moving the focus. The box hides
    // the advantage dialog but stays open itself until its button is clicked.
    info.deactivate();
    EXPECT_FALSE(windows->forms()[1]->isVisible());
    EXPECT_TRUE(info.isVisible());

    info.Button1->click();
    EXPECT_FALSE(info.isVisible());
}

TEST_F(MainWindowTest, ActivationRewritesTitlesAndWidthsAndRecomputesTheRemainders)
{
    Sheet& s = windows->sheet;
    // Row 0 of the sheet's table holds the column titles, so this spoils the heading that
    // activation has to write again.
    s.weapons.setCell(0, 0, "scribbled");
    s.skillPointsUsed = "20"; // no recalculateTotals yet
    auto* weapons = ctl<QTableView>("StringGrid1");
    weapons->setColumnWidth(0, 200);
    guarded(s, [&] {
        // Cells are addressed by column, then row: this is the first column of the first row below
        // the titles. It is made the current cell because the hint is taken from there.
        s.weapons.setCell(0, 1, "Arc Lance");
        s.weapons.setCurrent(0, 1);
    });

    main->activate();
    EXPECT_EQ(weapons->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Weapon"));
    EXPECT_EQ(weapons->columnWidth(0), 200); // set by the user, kept while the fit stays
    EXPECT_EQ(weapons->toolTip(), QStringLiteral("Arc Lance"));
    // 16 - 20 = -4: the activation has worked out the remainder that was left stale above.
    EXPECT_EQ(ctl<QLineEdit>("Edit14")->text(), QStringLiteral("-4"));
    EXPECT_TRUE(hasRedBackground(ctl<QLabel>("Label35")));
}

TEST_F(MainWindowTest, SelectedCellsBecomeTheTablesCurrentCell)
{
    Sheet& s = windows->sheet;
    guarded(s, [&] {
        s.weapons.append({"Arc Lance", "Blades", "4", "1", "2", "3", "-", "2/B", "120", "A long blade"});
        s.weapons.append(
            {"Pulse Rifle", "Rifle", "6", "5", "10", "20", "30", "3/C", "400", "Standard issue"});
        s.changed();
    });
    auto* weapons = ctl<QTableView>("StringGrid1");
    ASSERT_EQ(weapons->model()->rowCount(), 2); // the title row is the header, not a row
    // The view does not count the title row, so its row 1 is row 2 of the sheet's table. Column 9
    // is the last of the ten, the description.
    weapons->setCurrentIndex(weapons->model()->index(1, 9));
    EXPECT_EQ(s.weapons.currentRow(), 2);
    EXPECT_EQ(s.weapons.currentCol(), 9);

    // A click scrolls back to the first column and makes the cell's text the table's hint.
    weapons->horizontalScrollBar()->setValue(weapons->horizontalScrollBar()->maximum());
    // The table was scrolled to its far end first, so that a position of 0 afterwards is the work
    // of the click.
    main->StringGrid1Click();
    EXPECT_EQ(weapons->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(weapons->toolTip(), QStringLiteral("Standard issue"));

    // In an empty table the current row is 1.
    auto* skills = ctl<QTableView>("StringGrid2");
    // The view of an empty table still offers one blank row, so there is a cell to select.
    ASSERT_EQ(skills->model()->rowCount(), 1);
    skills->setCurrentIndex(skills->model()->index(0, 2));
    EXPECT_EQ(s.skills.currentRow(), 1);
    EXPECT_EQ(s.skills.currentCol(), 2);

    // A later change of the sheet keeps the selection.
    typeInto(ctl<QLineEdit>("Edit11"), QStringLiteral("5"));
    EXPECT_EQ(weapons->currentIndex(), weapons->model()->index(1, 9));
}

TEST_F(MainWindowTest, ThousandSkillRowsAreOneResetOfTheView)
{
    Sheet& s = windows->sheet;
    auto* skills = ctl<QTableView>("StringGrid2");
    int resets = 0;
    QObject::connect(skills->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    // All rows and both recalculations run in one command. The view is brought up to date when the
    // command ends, not after each row, which keeps long tables quick.
    guarded(s, [&] {
        for (int i = 0; i < 1000; ++i)
            s.skills.append({"Skill " + toText(i), "1", "2", "", "Mental", "", "0", "0"});
        s.recalculateRollModifiers();
        s.recalculateTotals();
    });
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(skills->model()->rowCount(), 1000);
    EXPECT_EQ(skills->model()->data(skills->model()->index(999, 0)).toString(), QStringLiteral("Skill 999"));
    // Each row counts for 2 points: 1000 * 2 = 2000.
    EXPECT_EQ(ctl<QLineEdit>("Edit8")->text(), QStringLiteral("2000"));
    expectColumnsFit(skills);
}

// The weapon table shows two-digit ranges and whole names in its own font; a width the user set
// stays through activations until a wider value needs the column wider.
TEST_F(MainWindowTest, TableColumnsFitTheirValuesAndKeepTheUsersWidths)
{
    Sheet& s = windows->sheet;
    auto* weapons = ctl<QTableView>("StringGrid1");
    guarded(s, [&] {
        s.weapons.append({"Brenn Heavy Pulse Carbine", "Heavy Weapons", "12", "10", "18", "40", "100", "3/B",
                          "1250", "A long description of the carbine"});
        s.changed();
    });
    expectColumnsFit(weapons);
    // Column 4 holds the "18" of the row above.
    const int fitted = weapons->columnWidth(4);
    EXPECT_GT(fitted, weapons->fontMetrics().horizontalAdvance(QStringLiteral("18")));

    weapons->setColumnWidth(4, fitted + 30);
    main->activate();
    EXPECT_EQ(weapons->columnWidth(4), fitted + 30);
    weapons->setColumnWidth(0, 20); // too narrow, but the user's choice
    main->activate();
    EXPECT_EQ(weapons->columnWidth(0), 20);

    guarded(s, [&] {
        // Only the name is wider than before. Column 0 therefore loses the user's 20 and is fitted
        // again, while column 4, whose widest value is still "18", keeps the width the user gave
        // it.
        s.weapons.append({"Brenn Heavy Pulse Carbine Mark II", "", "", "", "", "", "", "", "", ""});
        s.changed();
    });
    expectColumnsFit(weapons); // the wider name needs the program's width again
    EXPECT_EQ(weapons->columnWidth(4), fitted + 30);

    for (const char* name : {"StringGrid2", "StringGrid3"})
        expectColumnsFit(ctl<QTableView>(name));
}

TEST_F(MainWindowTest, AdvantageSelectionAndTypedNamesReachTheSheet)
{
    Sheet& s = windows->sheet;
    guarded(s, [&] {
        s.advantages = {"Exceptional Build", "ExtraEdge"};
        s.changed();
    });
    auto* list = ctl<QListView>("ListBox1");
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("ExtraEdge"));
    // -1 stands for no selection; the index counts from 0.
    EXPECT_EQ(s.advantageIndex, -1);
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_EQ(s.advantageIndex, 1);
    // An entry changed in place is shown as it is now.
    guarded(s, [&] {
        // The number of entries stays at two, so a view that looked only at the count would go on
        // showing the old name.
        s.advantages[1] = "Keen Eyes";
        s.changed();
    });
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("Keen Eyes"));
    EXPECT_EQ(list->currentIndex().row(), 1);

    typeInto(ctl<QLineEdit>("Edit16"), QString::fromUtf8("\xC3\x86rin \xC3\x9E\xC3\xB3r \xE5\x90\x8D"));
    // The sheet keeps one byte for each character. The accented letters have such a byte, as C6
    // for the first; the last character has none and is stored as a question mark.
    EXPECT_EQ(s.characterName, "\xC6rin \xDE\xF3r ?");
    typeInto(ctl<QLineEdit>("Edit17"), QStringLiteral("Dana"));
    EXPECT_EQ(s.playerName, "Dana");
}

TEST_F(MainWindowTest, HugeValuesShowTheirBeginningOnly)
{
    // The advantage list and the info box lay their text out whole: a value of megabytes shows
    // its first kShownCharacters characters, and stays whole in the sheet.
    Sheet& s = windows->sheet;
    const std::string huge(10'000'000, 'a');
    // The ellipsis comes on top of the limit, so the shown text is kShownCharacters + 1 characters
    // long.
    const QString shown = QString(static_cast<qsizetype>(kShownCharacters), u'a') + QChar(0x2026);
    guarded(s, [&] {
        s.advantages = {huge};
        s.changed();
    });
    auto* list = ctl<QListView>("ListBox1");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), shown);
    EXPECT_EQ(s.advantages.front(), huge);
    windows->infoBox->showMessage(huge, false);
    EXPECT_EQ(windows->infoBox->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), shown);
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramWithOtherWindowsOpen)
{
    windows->infoBox->showMessage("still open", false);
    // With two more windows on the screen, Qt's own rule of quitting after the last window closes
    // cannot end the loop.
    windows->forms()[7]->show();
    QTimer safety;
    safety.setSingleShot(true);
    // If the button does not end the program, the loop stops after ten seconds with code 99, and
    // the test fails instead of hanging.
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safety.start(10000);
    // The click waits until exec() is running, because a request to quit made before the loop
    // starts would have no effect on it.
    QTimer::singleShot(0, main, [this] { ctl<QPushButton>("Button4")->click(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(main->isVisible());
}

} // namespace
} // namespace folio::test
