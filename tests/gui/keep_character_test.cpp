// Never losing a character: the question before Quit, the close box, New and Load over a changed
// sheet; replacing or adding on Load; undo and redo from the keys; the catalog search order; and
// the question before loading a file that is not a character file.
#include "../core/OtherProgram.h"
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "app/CommandLine.h"
#include "core/catalog/CatalogReader.h"
#include "core/persistence/Recovery.h"
#include "gui/base/Questions.h"
#include "gui/catalog/GearDialog.h"
#include "gui/catalog/SkillDialog.h"
#include "gui/packages/SkillPackagesDialog.h"
#include "gui/persistence/LoadDialog.h"
#include "gui/persistence/NewWindow.h"
#include "gui/persistence/RecoveryKeeper.h"
#include "gui/persistence/SaveAsDialog.h"

#include <QAction>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace folio::test {
namespace {

namespace fs = std::filesystem;

// Answers the questions from a script and keeps what was asked.
class ScriptedAnswers {
public:
    // The lambda captures this, so the object must stay where it was built. The asker is a member
    // declared last: it starts after the script and both records exist and is destroyed before
    // them, so no question can reach a record that is already gone.
    explicit ScriptedAnswers(std::vector<Answer> answers = {})
        : answers_(std::move(answers)), scope_([this](Question q, const std::string& file) {
              // The question is recorded before the script is looked at, so one that nobody
              // expected also shows up in the comparison of asked at the end of a test.
              asked.push_back(q);
              files.push_back(file);
              // With the script used up the test fails, but it runs on: Cancel is returned because
              // the calling command still needs an answer. An object built without answers
              // therefore states that no question may come at all.
              if (answers_.empty()) {
                  ADD_FAILURE() << "a question nobody expected";
                  return Answer::Cancel;
              }
              // Answers are used up from the front, one per question. With LoadAnyway and Cancel
              // in the script, the first question gets LoadAnyway and the second Cancel. An answer
              // left over raises no failure here, which is why the tests also compare asked with
              // the questions they expect.
              const Answer a = answers_.front();
              answers_.erase(answers_.begin());
              return a;
          })
    {
    }
    std::vector<Question> asked;
    std::vector<std::string> files;

private:
    std::vector<Answer> answers_;
    ScopedAsker scope_;
};

// The program started in a folder that holds the sample catalogs and the sample character.
class KeepCharacterTest : public ::testing::Test {
protected:
    // The files must be in place before start() builds the windows. The sample character is copied
    // under the name Maren.KSF, which the tests type into the dialogs and expect back in titles
    // and questions.
    void SetUp() override
    {
        for (const char* name : {"Advan.dat", "gear.Dat", "Weapon.Dat", "Skills.Dat"})
            fs::copy_file(fs::path(FOLIO_EXAMPLES_DIR) / name, folder.path() / name);
        fs::copy_file(fs::path(FOLIO_EXAMPLES_DIR) / "Sample.KSF", folder.path() / "Maren.KSF");
        start();
    }

    // A fresh program, as at start-up.
    void start()
    {
        // The old windows are destroyed before the new ones are built; the assignment alone would
        // create the second program while the first still lived. After this, pointers to controls
        // and references to the sheet taken before start() are dead and have to be fetched again.
        windows.reset();
        windows = createWindows();
        main = windows->mainWindow.get();
        main->show();
        main->activateWindow();
        QApplication::processEvents();
    }

    // The search covers the main window only. Dialogs reuse names such as Button1, so their
    // controls are reached through the dialog's own members or by calling control with the dialog
    // as its root.
    template <class T>
    T* ctl(const char* name) const
    {
        return control<T>(main, name);
    }

    // The reference belongs to the current set of windows, so it must not be kept across a call of
    // start().
    Sheet& sheet() const { return windows->sheet; }

    // "Load" on the main window, the file's name typed into the Load dialog, and its "Load".
    void load(const char* file)
    {
        // Questions raised by the load are asked before this method returns, so a test has to
        // create its ScriptedAnswers first. When the load does not go through, the dialog stays
        // open with the file name in it, and a test can try again by clicking its Button1 alone.
        ctl<QPushButton>("Button3")->click();
        LoadDialog& dlg = *windows->loadDialog;
        QApplication::processEvents();
        typeInto(dlg.Edit1, QString::fromLatin1(file));
        dlg.Button1->click();
    }

    void typeName(const char* name) { typeInto(ctl<QLineEdit>("Edit16"), QString::fromLatin1(name)); }

    // The window is activated first because Qt matches shortcuts against the active window. Ctrl
    // is the default, so press(main, Qt::Key_Z) sends Ctrl+Z; modifiers that are passed replace
    // the default, and a caller who wants Ctrl+Shift+Z has to name both.
    void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        w->window()->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(w, key, modifiers);
    }

    // Declared before the windows, the folder is destroyed after them, so its files are still
    // there while the windows shut down.
    CatalogDirectory folder{""};
    std::unique_ptr<Windows> windows;
    MainWindow* main = nullptr;
};

TEST_F(KeepCharacterTest, TheSheetOfAFreshStartAndOfALoadIsUnchanged)
{
    EXPECT_FALSE(sheet().isModified());
    load("Maren.KSF");
    EXPECT_EQ(sheet().characterName, "Maren Kolv");
    EXPECT_FALSE(sheet().isModified());
    // Typing a name other than the one in the file is enough to count as a change, without any
    // command being run.
    typeName("Maren Kolv the Second");
    EXPECT_TRUE(sheet().isModified());
    // Saving makes it unchanged again.
    windows->saveAsDialog->showFocused();
    QApplication::processEvents();
    typeInto(windows->saveAsDialog->Edit1, QStringLiteral("Second.KSF"));
    windows->saveAsDialog->Button1->click();
    EXPECT_TRUE(fs::exists(folder.path() / "Second.KSF"));
    EXPECT_FALSE(sheet().isModified());
}

TEST_F(KeepCharacterTest, TheTitleNamesTheCharactersFileAndMarksAChange)
{
    // The window's title, with the place of the desktop's changed mark, and whether it shows.
    const auto expectTitle = [this](const char* title, bool marked) {
        // Qt's windowTitle() returns the text with the [*] placeholder still in it, whether or not
        // the mark is shown. The mark itself can only be read from isWindowModified(), hence the
        // two checks.
        EXPECT_EQ(main->windowTitle().toStdString(), title);
        EXPECT_EQ(main->isWindowModified(), marked);
    };
    expectTitle("Main", false);
    load("Maren.KSF");
    expectTitle("Maren.KSF[*] - Main", false);
    typeName("Maren Kolv the Second");
    expectTitle("Maren.KSF[*] - Main", true);
    // The mark follows a comparison with the loaded state, not the mere fact that something was
    // typed: one undo brings the file's name back and the sheet counts as unchanged again.
    press(main, Qt::Key_Z); // undone back to the file
    expectTitle("Maren.KSF[*] - Main", false);
    typeName("Maren Kolv the Second");
    windows->saveAsDialog->showFocused();
    QApplication::processEvents();
    typeInto(windows->saveAsDialog->Edit1, QStringLiteral("Second.KSF"));
    windows->saveAsDialog->Button1->click();
    // Saving under another name moves the character to that file: the title changes from Maren.KSF
    // to Second.KSF and the mark goes away.
    expectTitle("Second.KSF[*] - Main", false);
    {
        // Adding a file keeps the character's own file, changed.
        ScriptedAnswers answers({Answer::Add});
        load("Maren.KSF");
    }
    expectTitle("Second.KSF[*] - Main", true);
    {
        // The added entries left the sheet changed, so New has to ask. Discard lets it go on, and
        // the fresh sheet has no file, which brings back the bare title.
        ScriptedAnswers answers({Answer::Discard});
        ctl<QPushButton>("Button7")->click(); // New
    }
    expectTitle("Main", false);
}

// Each of the four commands runs through the same four rows: an unchanged sheet goes on without a
// question, and over a changed one only Discard goes on at once. Save and Cancel both leave the
// command undone; they differ in whether the Save As window opens.
TEST_F(KeepCharacterTest, QuitCloseNewAndLoadAskOnlyOverAChangedSheet)
{
    enum class Action { Quit, Close, New, Load };
    struct Case {
        Action action;
        bool changed;
        std::optional<Answer> answer; // none: no question
        bool goesOn;
    };
    const Case cases[] = {
        {Action::Quit, false, std::nullopt, true},    {Action::Quit, true, Answer::Save, false},
        {Action::Quit, true, Answer::Discard, true},  {Action::Quit, true, Answer::Cancel, false},
        {Action::Close, false, std::nullopt, true},   {Action::Close, true, Answer::Save, false},
        {Action::Close, true, Answer::Discard, true}, {Action::Close, true, Answer::Cancel, false},
        {Action::New, false, std::nullopt, true},     {Action::New, true, Answer::Save, false},
        {Action::New, true, Answer::Discard, true},   {Action::New, true, Answer::Cancel, false},
        {Action::Load, false, std::nullopt, true},    {Action::Load, true, Answer::Save, false},
        {Action::Load, true, Answer::Discard, true},  {Action::Load, true, Answer::Cancel, false},
    };
    // Indexed by the value of Action, so the order must match the enum.
    const char* names[] = {"Quit", "Close", "New", "Load"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(names[static_cast<int>(c.action)]) +
                     (c.changed ? " changed" : " unchanged") +
                     (c.answer ? " answer " + std::to_string(static_cast<int>(*c.answer)) : ""));
        // Every row needs a new program, since a row that quits or closes leaves the main window
        // hidden and a row that loads leaves a character behind.
        start();
        // The priorities alone make a sheet that holds no character, so Load asks nothing else.
        typeInto(ctl<QSpinBox>("SpinEdit1"), QStringLiteral("3"));
        leave(ctl<QSpinBox>("SpinEdit1"));
        if (!c.changed) {
            // This proves that the typed priority really reached the sheet. Without it the
            // unchanged rows would also pass if typing never marked a change.
            ASSERT_TRUE(sheet().isModified());
            sheet().markSaved(); // as if just saved
        }
        // For a row without an answer the script is empty, so any question fails the test by
        // itself.
        ScriptedAnswers answers(c.answer ? std::vector<Answer>{*c.answer} : std::vector<Answer>{});
        switch (c.action) {
        case Action::Quit:
            ctl<QPushButton>("Button4")->click();
            EXPECT_EQ(main->isVisible(), !c.goesOn);
            break;
        // QWidget::close() returns false when the window refuses to close, so its result tells
        // directly whether the command went on.
        case Action::Close: EXPECT_EQ(main->close(), c.goesOn); break;
        case Action::New:
            ctl<QPushButton>("Button7")->click();
            // A fresh sheet has race priority 4 and the test typed 3. After Discard the value must
            // be 4 again; after Save or Cancel it is still 3, so both sides of the comparison are
            // false.
            EXPECT_EQ(sheet().racePriority.value() == 4, c.goesOn);
            break;
        case Action::Load:
            load("Maren.KSF");
            EXPECT_EQ(sheet().characterName == "Maren Kolv", c.goesOn);
            // The dialog closes only with a load that goes through, so a refused one can be
            // repeated from where it stood.
            EXPECT_EQ(windows->loadDialog->isVisible(), !c.goesOn);
            break;
        }
        EXPECT_EQ(answers.asked,
                  c.answer ? std::vector<Question>{Question::UnsavedChanges} : std::vector<Question>{});
        // "Save" opens the Save As window and leaves the command for later.
        EXPECT_EQ(windows->saveAsDialog->isVisible(), c.answer == Answer::Save);
        if (!c.goesOn) {
            EXPECT_EQ(ctl<QSpinBox>("SpinEdit1")->text(), QStringLiteral("3"));
        }
    }
}

// A command answered with Save is put off until the Save As window is done. Saving there lets the
// command run by itself, while Cancel drops it: the name Kestra Vahn stays, still marked as
// changed.
TEST_F(KeepCharacterTest, SaveInTheQuestionSavesThenTheCommandGoesOn)
{
    enum class Action { Quit, New, Load };
    struct Case {
        Action action;
        bool saved; // saved in the Save As window, or the window closed with Cancel
    };
    const char* names[] = {"Quit", "New", "Load"};
    for (const Case c : {Case{Action::Quit, true}, Case{Action::Quit, false}, Case{Action::New, true},
                         Case{Action::New, false}, Case{Action::Load, true}, Case{Action::Load, false}}) {
        SCOPED_TRACE(std::string(names[static_cast<int>(c.action)]) + (c.saved ? " saved" : " cancelled"));
        start();
        typeName("Kestra Vahn");
        // The script holds a single answer and lives to the end of the round, so it also covers
        // the command that resumes after saving. If that command asked again, the question would
        // find no answer and fail the test.
        ScriptedAnswers answers({Answer::Save});
        switch (c.action) {
        case Action::Quit: ctl<QPushButton>("Button4")->click(); break;
        case Action::New: ctl<QPushButton>("Button7")->click(); break;
        case Action::Load: load("Maren.KSF"); break;
        }
        SaveAsDialog& saveAs = *windows->saveAsDialog;
        ASSERT_TRUE(saveAs.isVisible());
        // Until the Save As window is closed the character must be untouched, or there would be
        // nothing left to save.
        EXPECT_EQ(sheet().characterName, "Kestra Vahn"); // nothing done yet
        if (c.saved) {
            typeInto(saveAs.Edit1, QStringLiteral("Kestra.KSF"));
            saveAs.Button1->click();
            EXPECT_TRUE(fs::exists(folder.path() / "Kestra.KSF"));
        } else {
            saveAs.Button2->click();
        }
        EXPECT_FALSE(saveAs.isVisible());
        switch (c.action) {
        // Saved means the program has quit and its window is gone; cancelled means the window is
        // still there.
        case Action::Quit: EXPECT_EQ(main->isVisible(), !c.saved); break;
        case Action::New: EXPECT_EQ(sheet().characterName == "Character Name", c.saved); break;
        case Action::Load: EXPECT_EQ(sheet().characterName == "Maren Kolv", c.saved); break;
        }
        if (!c.saved) {
            EXPECT_EQ(sheet().characterName, "Kestra Vahn");
            EXPECT_TRUE(sheet().isModified());
        }
        EXPECT_EQ(answers.asked, std::vector<Question>{Question::UnsavedChanges});
    }
}

TEST_F(KeepCharacterTest, NewByKeyGivesTheFreshSheetAndKeepsTheCatalogs)
{
    load("Maren.KSF");
    // The catalogs are kept apart from the sheet. The row count taken here is compared after New,
    // which must empty the character's gear and leave the list of gear on offer as it was.
    const std::size_t gearCatalog = windows->catalogs.gear.rowCount();
    ASSERT_GT(gearCatalog, 2u);
    press(main, Qt::Key_N);
    // The key presses the button, which shows itself pressed for a moment first.
    for (int i = 0; i < 100 && sheet().characterName != "Character Name"; ++i)
        QTest::qWait(10);
    EXPECT_EQ(ctl<QLineEdit>("Edit16")->text(), QStringLiteral("Character Name"));
    EXPECT_EQ(ctl<QListView>("ListBox1")->model()->rowCount(), 0);
    // Cells are addressed by column, then row. Row 0 holds the titles and row 1 is the first row
    // of data, so New clears the second and keeps the first.
    EXPECT_EQ(sheet().gear.cell(1, 1), "");
    EXPECT_EQ(sheet().gear.cell(1, 0), "Item"); // the titles stay
    EXPECT_EQ(windows->catalogs.gear.rowCount(), gearCatalog);
    EXPECT_FALSE(sheet().isModified());
    // New is a step of its own.
    press(main, Qt::Key_Z);
    EXPECT_EQ(ctl<QLineEdit>("Edit16")->text(), QStringLiteral("Maren Kolv"));
}

// The questions are merged where they can be: a changed character gets ReplaceChangedOrAdd alone,
// not UnsavedChanges followed by ReplaceOrAdd. A sheet with only names typed has no character to
// add to, so it gets the plain question about unsaved changes.
TEST_F(KeepCharacterTest, ALoadAsksOnlyTheQuestionsItNeedsEachOnce)
{
    enum class Before { Fresh, Typed, Loaded, LoadedAndChanged };
    struct Case {
        const char* what;
        Before before;
        const char* file;
        std::vector<Answer> answers;
        std::vector<Question> asked;
        const char* nameAfter; // the character's name once the load is through
    };
    // In the last row the kind of file is settled first and the character second. LoadAnyway
    // passes the first question, Cancel stops at the second, and Vera Kolv stays on the sheet.
    const Case cases[] = {
        {"a fresh sheet", Before::Fresh, "Maren.KSF", {}, {}, "Maren Kolv"},
        {"names typed only",
         Before::Typed,
         "Maren.KSF",
         {Answer::Discard},
         {Question::UnsavedChanges},
         "Maren Kolv"},
        {"a character saved",
         Before::Loaded,
         "Maren.KSF",
         {Answer::Replace},
         {Question::ReplaceOrAdd},
         "Maren Kolv"},
        {"a changed character, replaced",
         Before::LoadedAndChanged,
         "Maren.KSF",
         {Answer::Replace},
         {Question::ReplaceChangedOrAdd},
         "Maren Kolv"},
        {"a changed character, added to",
         Before::LoadedAndChanged,
         "Maren.KSF",
         {Answer::Add},
         {Question::ReplaceChangedOrAdd},
         "Vera Kolv"},
        {"a changed character and a catalog file",
         Before::LoadedAndChanged,
         "Weapon.Dat",
         {Answer::LoadAnyway, Answer::Cancel},
         {Question::NotCharacterFile, Question::ReplaceChangedOrAdd},
         "Vera Kolv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        // The two conditions build the four starting states: Fresh skips both steps, Typed only
        // types, Loaded only loads, and LoadedAndChanged does both, the load first so that the
        // typed name is the change.
        if (c.before != Before::Fresh && c.before != Before::Typed)
            load("Maren.KSF");
        if (c.before != Before::Fresh && c.before != Before::Loaded)
            typeName("Vera Kolv");
        windows->loadDialog->hide();
        ScriptedAnswers answers(c.answers);
        load(c.file);
        EXPECT_EQ(answers.asked, c.asked);
        EXPECT_EQ(sheet().characterName, c.nameAfter);
    }

    // "Save First": the Save As window opens; once the character is saved there, the file
    // replaces it without a further question.
    start();
    load("Maren.KSF");
    typeName("Vera Kolv");
    ScriptedAnswers answers({Answer::Save});
    load("Maren.KSF");
    SaveAsDialog& saveAs = *windows->saveAsDialog;
    ASSERT_TRUE(saveAs.isVisible());
    typeInto(saveAs.Edit1, QStringLiteral("Vera.KSF"));
    saveAs.Button1->click();
    EXPECT_EQ(answers.asked, std::vector<Question>{Question::ReplaceChangedOrAdd});
    EXPECT_TRUE(fs::exists(folder.path() / "Vera.KSF"));
    // The saved character gives way to the file without a second question, and the sheet then
    // equals what was loaded, so it is unchanged.
    EXPECT_EQ(sheet().characterName, "Maren Kolv");
    EXPECT_FALSE(sheet().isModified());
}

TEST_F(KeepCharacterTest, LoadOverACharacterReplacesItOrAddsTheFile)
{
    load("Maren.KSF");
    // The figures of one copy are taken here as the measure for what follows: after Replace they
    // must be the same again, after Add twice as large. They must be above zero, since doubling
    // nothing would prove nothing.
    const auto single = sheet().advantages.size();
    const int singleGear = std::stoi(sheet().gearMoney);
    const int singleWeapons = std::stoi(sheet().weaponMoney);
    ASSERT_GT(single, 0u);
    ASSERT_GT(singleGear, 0);
    {
        ScriptedAnswers answers{{Answer::Cancel}};
        load("Maren.KSF");
        EXPECT_EQ(answers.asked, std::vector<Question>{Question::ReplaceOrAdd});
        EXPECT_EQ(answers.files, std::vector<std::string>{"Maren.KSF"});
        EXPECT_EQ(sheet().advantages.size(), single);
        EXPECT_TRUE(windows->loadDialog->isVisible());
    }
    {
        ScriptedAnswers answers{{Answer::Replace}};
        load("Maren.KSF");
        EXPECT_EQ(sheet().advantages.size(), single);
        EXPECT_EQ(ctl<QLineEdit>("Edit6")->text(), QString::number(singleGear));
        EXPECT_FALSE(sheet().isModified());
    }
    {
        // The character keeps its own values and receives the file's entries, each gear item in
        // its one row with the file's pieces on top.
        sheet().characterName = "Vera Kolv";
        // The name was written straight into the sheet, so changed() has to announce it. Marking
        // it saved afterwards makes sure that the change found at the end of this block comes from
        // the added file.
        sheet().changed();
        sheet().markSaved();
        // A copy, not a reference: the load below alters the sheet's own table, and the rows are
        // compared with how they were before.
        const Grid gear = sheet().gear;
        const int singleAdvantagePoints = std::stoi(sheet().advantagePointsUsed);
        const int advantageTotal = std::stoi(sheet().advantagePointsTotal);
        const int singleSkillPoints = std::stoi(sheet().skillPointsUsed);
        ASSERT_GT(singleAdvantagePoints, 0);
        ASSERT_GT(singleSkillPoints, 0);
        ScriptedAnswers answers{{Answer::Add}};
        load("Maren.KSF");
        EXPECT_EQ(ctl<QLineEdit>("Edit16")->text(), QStringLiteral("Vera Kolv"));
        EXPECT_EQ(sheet().advantages.size(), 2 * single);
        EXPECT_EQ(ctl<QLineEdit>("Edit5")->text(), QString::number(2 * singleAdvantagePoints));
        // The points left are the total less what both copies use. With a total of 30 and 10 used
        // by one copy, 30 - 2 * 10 leaves 10; the file must not add to the total itself.
        EXPECT_EQ(ctl<QLineEdit>("Edit10")->text(),
                  QString::number(advantageTotal - 2 * singleAdvantagePoints));
        EXPECT_EQ(ctl<QLineEdit>("Edit8")->text(), QString::number(2 * singleSkillPoints));
        // An equal row count shows that no item was appended a second time. Each item stays in its
        // row and only the pieces add up, so a row with 3 pieces ends with 6.
        ASSERT_EQ(sheet().gear.rowCount(), gear.rowCount());
        for (int r = gear.firstDataRow(); r < gear.rowCount(); ++r) {
            EXPECT_EQ(sheet().gear.cell(GearColumn::Item, r), gear.cell(GearColumn::Item, r));
            EXPECT_EQ(sheet().gear.cell(GearColumn::Quantity, r),
                      std::to_string(2 * std::stoi(gear.cell(GearColumn::Quantity, r))));
        }
        // The money follows the tables, which now hold everything twice.
        EXPECT_EQ(ctl<QLineEdit>("Edit6")->text(), QString::number(2 * singleGear));
        EXPECT_EQ(ctl<QLineEdit>("Edit7")->text(), QString::number(2 * singleWeapons));
        // The sum is in no file.
        EXPECT_TRUE(sheet().isModified());
    }
}

TEST_F(KeepCharacterTest, AFileThatIsNotACharacterFileIsLoadedOnlyWhenTheUserSaysSo)
{
    {
        ScriptedAnswers answers{{Answer::Cancel}};
        load("Weapon.Dat");
        EXPECT_EQ(answers.asked, std::vector<Question>{Question::NotCharacterFile});
        EXPECT_EQ(answers.files, std::vector<std::string>{"Weapon.Dat"});
        EXPECT_EQ(sheet().characterName, "Character Name");
        EXPECT_TRUE(windows->loadDialog->isVisible());
    }
    {
        ScriptedAnswers answers{{Answer::LoadAnyway}};
        // The dialog is still open with the file name from the refused try, so clicking its button
        // again is enough. This time the answer lets the file in, and the dialog closes.
        windows->loadDialog->Button1->click();
        EXPECT_NE(sheet().characterName, "Character Name");
        EXPECT_FALSE(windows->loadDialog->isVisible());
    }
    // At start-up too, from the command line.
    start();
    {
        ScriptedAnswers answers{{Answer::Cancel}};
        // This path goes through no dialog: the file name and the folder the program was started
        // in are handed over directly, yet the same question must come up.
        openCharacterFile(windows->document, "Weapon.Dat", folder.path().string());
        EXPECT_EQ(answers.asked, std::vector<Question>{Question::NotCharacterFile});
        EXPECT_EQ(sheet().characterName, "Character Name");
    }
    {
        // A file the program saved loads without a question, and the sheet counts as unchanged.
        ScriptedAnswers answers;
        openCharacterFile(windows->document, "Maren.KSF", folder.path().string());
        EXPECT_EQ(sheet().characterName, "Maren Kolv");
        EXPECT_FALSE(sheet().isModified());
        windows->saveAsDialog->showFocused();
        typeInto(windows->saveAsDialog->Edit1, QStringLiteral("Saved.KSF"));
        windows->saveAsDialog->Button1->click();
        // Called on the sheet itself, this empties it without the question behind the New button.
        // The load that follows then finds no character to replace, so the whole block runs on an
        // empty script.
        sheet().newCharacter();
        load("Saved.KSF");
        EXPECT_TRUE(answers.asked.empty());
        EXPECT_EQ(sheet().characterName, "Maren Kolv");
    }
}

TEST_F(KeepCharacterTest, ACharacterFileCutShortIsLoadedOnlyWhenTheUserSaysSo)
{
    // The sample cut in its last skill, as a save stopped half-way leaves it.
    std::ifstream sample(folder.path() / "Maren.KSF", std::ios::binary);
    // Read and written in binary mode, because the end is searched for by its exact carriage
    // return and line feed bytes.
    std::string bytes{std::istreambuf_iterator<char>(sample), {}};
    // The cut lies ten bytes before the line break that precedes the closing END line, so that
    // line and the tail of the last entry are both missing. If the break starts at byte 2000, the
    // file keeps its first 1990 bytes.
    bytes.resize(bytes.rfind("\r\nEND\r\n") - 10);
    // The temporary stream is closed at the end of the statement, so the cut file is complete on
    // disk before it is loaded.
    std::ofstream(folder.path() / "Cut.KSF", std::ios::binary) << bytes;
    {
        ScriptedAnswers answers{{Answer::Cancel}};
        load("Cut.KSF");
        EXPECT_EQ(answers.asked, std::vector<Question>{Question::IncompleteCharacterFile});
        EXPECT_EQ(answers.files, std::vector<std::string>{"Cut.KSF"});
        EXPECT_EQ(sheet().characterName, "Character Name");
        EXPECT_TRUE(windows->loadDialog->isVisible());
    }
    {
        ScriptedAnswers answers{{Answer::LoadAnyway}};
        windows->loadDialog->Button1->click();
        // The name comes from the part that survived the cut, so an incomplete file still yields
        // its character when the user accepts it.
        EXPECT_EQ(sheet().characterName, "Maren Kolv");
        EXPECT_FALSE(windows->loadDialog->isVisible());
    }
    // At start-up too, from the command line.
    start();
    {
        ScriptedAnswers answers{{Answer::Cancel}};
        openCharacterFile(windows->document, "Cut.KSF", folder.path().string());
        EXPECT_EQ(answers.asked, std::vector<Question>{Question::IncompleteCharacterFile});
        EXPECT_EQ(sheet().characterName, "Character Name");
    }
}

// The history holds four steps by the end: the load, Clear All, the switch to evolution mode with
// its points, and More Edge. The gear purchase is left undone, and the next command drops it from
// the steps that can be redone. The keys then walk back through all four and forward again.
TEST_F(KeepCharacterTest, TheKeysUndoAndRedoEveryKindOfCommandOnTheWindowsThatEditTheSheet)
{
    QLineEdit* name = ctl<QLineEdit>("Edit16");
    auto* list = ctl<QListView>("ListBox1");
    // A load.
    load("Maren.KSF");
    ASSERT_EQ(name->text(), QStringLiteral("Maren Kolv"));
    const int advantages = list->model()->rowCount();
    // A list command.
    ctl<QAction>("ClearAll1")->trigger();
    EXPECT_EQ(list->model()->rowCount(), 0);
    // A purchase in the gear dialog, undone there.
    GearDialog& gear = *windows->gearDialog;
    gear.showFocused();
    QApplication::processEvents();
    const std::string gearMoney = sheet().gearMoney;
    gear.CheckBox1->setChecked(false); // every item can be bought
    gear.ListBox1->setCurrentIndex(gear.ListBox1->model()->index(0, 0));
    control<QPushButton>(&gear, "Button1")->click();
    ASSERT_NE(sheet().gearMoney, gearMoney);
    // The key goes to the gear dialog, yet it works on the sheet's own history, which the windows
    // share.
    press(&gear, Qt::Key_Z);
    EXPECT_EQ(sheet().gearMoney, gearMoney);
    press(&gear, Qt::Key_Y);
    EXPECT_NE(sheet().gearMoney, gearMoney);
    press(&gear, Qt::Key_Z);
    gear.hide();
    // An evolution command.
    guarded(sheet(), [this] {
        // Both writes happen inside one guarded call and so form one step: a single Ctrl+Z further
        // down takes back the mode together with the points.
        sheet().setMode(Mode::Evolution);
        sheet().advancementTotal.set(20);
    });
    ctl<QAction>("MoreEdge1")->trigger();
    EXPECT_EQ(ctl<QLineEdit>("Edit15")->text(), QStringLiteral("2"));

    // Back through them all, from a text field of the main window, whose own undo does not take
    // the keys.
    name->setFocus();
    press(name, Qt::Key_Z); // More Edge
    EXPECT_EQ(ctl<QLineEdit>("Edit15")->text(), QStringLiteral("1"));
    press(name, Qt::Key_Z); // evolution mode and its points
    press(name, Qt::Key_Z); // Clear All
    EXPECT_EQ(list->model()->rowCount(), advantages);
    EXPECT_EQ(sheet().mode, Mode::Creation);
    press(name, Qt::Key_Z); // the load
    EXPECT_EQ(name->text(), QStringLiteral("Character Name"));
    EXPECT_EQ(list->model()->rowCount(), 0);
    // Unchanged means equal to the file last loaded, not an empty history. With the load undone
    // the sheet shows the fresh character, so it counts as changed although nothing is left to
    // undo.
    EXPECT_TRUE(sheet().isModified()); // no longer the character of the file
    EXPECT_FALSE(sheet().canUndo());
    // ... and forward again with both redo keys.
    press(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(name->text(), QStringLiteral("Maren Kolv"));
    press(main, Qt::Key_Y);
    EXPECT_EQ(list->model()->rowCount(), 0);
    press(main, Qt::Key_Y);
    press(main, Qt::Key_Y);
    EXPECT_EQ(ctl<QLineEdit>("Edit15")->text(), QStringLiteral("2"));
    EXPECT_FALSE(sheet().canRedo());
}

TEST(KeepCharacterPackages, APackageIsOneStepUndoneInItsWindow)
{
    CatalogDirectory catalogs{"packages"};
    auto windows = createWindows();
    windows->mainWindow->show();
    SkillPackagesDialog& dlg = *windows->skillPackagesDialog;
    dlg.showFocused();
    QApplication::processEvents();
    dlg.activate();
    control<QRadioButton>(&dlg, "RadioButton32")->click();
    control<QPushButton>(&dlg, "Button6")->click();
    // The package fills many rows, from its own title in row 1 to at least row 11. One undo has to
    // clear them and the points used, and one redo has to bring the later rows back too, which the
    // last check samples at row 11.
    ASSERT_EQ(windows->sheet.skills.cell(0, 1), "+Primary ClanWarrior Package");
    dlg.activateWindow();
    QApplication::processEvents();
    QTest::keyClick(&dlg, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(windows->sheet.skills.cell(0, 1), "");
    EXPECT_EQ(windows->sheet.skillPointsUsed, "0");
    QTest::keyClick(&dlg, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(windows->sheet.skills.cell(0, 11), "-Unarmed Combat");
}

TEST_F(KeepCharacterTest, KeysTypedIntoANameAreOneUndoStep)
{
    QLineEdit* name = ctl<QLineEdit>("Edit16");
    name->setFocus();
    // With the old name selected, the first key replaces it and the rest append. Eleven keys are
    // sent, each of them altering the name, and yet a single Ctrl+Z must bring back the whole old
    // name.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Kestra Vahn"));
    ASSERT_EQ(sheet().characterName, "Kestra Vahn");
    press(name, Qt::Key_Z);
    EXPECT_EQ(name->text(), QStringLiteral("Character Name"));
    // Nothing may be left to undo, which rules out that the keys were stored as several steps.
    EXPECT_FALSE(sheet().canUndo());
    press(name, Qt::Key_Y);
    EXPECT_EQ(name->text(), QStringLiteral("Kestra Vahn"));
}

TEST_F(KeepCharacterTest, ADialogsOwnTextBoxUndoesItsOwnTyping)
{
    // A skill learnt, then a cost typed into Learn Skills' cost box: Ctrl+Z there takes back the
    // typing, not the skill learnt out of sight.
    SkillDialog& skills = *windows->skillDialog;
    skills.showFocused();
    QApplication::processEvents();
    skills.ListBox1->setCurrentIndex(skills.ListBox1->model()->index(0, 0));
    skills.Button1->click();
    const std::string learnt = sheet().skills.cell(0, 1);
    ASSERT_FALSE(learnt.empty());
    const QString cost = skills.Edit1->text();
    skills.Edit1->setFocus();
    // The cursor goes to the end without selecting, so the keys append instead of replacing: a
    // cost of 2 would become 255.
    skills.Edit1->end(false);
    QTest::keyClicks(skills.Edit1, QStringLiteral("55"));
    ASSERT_EQ(skills.Edit1->text(), cost + QStringLiteral("55"));
    press(skills.Edit1, Qt::Key_Z);
    EXPECT_EQ(skills.Edit1->text(), cost);
    EXPECT_EQ(sheet().skills.cell(0, 1), learnt);
    // From the dialog's list, the keys reach the sheet's history.
    skills.ListBox1->setFocus();
    // A list has no typing of its own to take back, so here the same key passes to the sheet and
    // removes the learnt skill.
    press(skills.ListBox1, Qt::Key_Z);
    EXPECT_EQ(sheet().skills.cell(0, 1), "");
}

TEST_F(KeepCharacterTest, ASaveOverAFileAnotherProgramChangedAsksFirst)
{
    const fs::path maren = folder.path() / "Maren.KSF";
    const std::string outside = "written by another program\r\n";
    // Overwrite has to come last: it leaves the file as the program itself wrote it, and the check
    // after the loop relies on that to save once more without a question.
    for (const Answer answer : {Answer::Cancel, Answer::OtherName, Answer::Overwrite}) {
        SCOPED_TRACE(static_cast<int>(answer));
        start();
        // Each round needs the sample back, because the one before it left other contents in the
        // file.
        fs::copy_file(fs::path(FOLIO_EXAMPLES_DIR) / "Sample.KSF", maren,
                      fs::copy_options::overwrite_existing);
        load("Maren.KSF");
        typeName("Maren Kolv the Second");
        // Written after the load, so the file on disk no longer matches what the program read. The
        // stream closes with the statement, before the save looks at the file.
        std::ofstream(maren, std::ios::binary | std::ios::trunc) << outside;

        ScriptedAnswers answers({answer});
        SaveAsDialog& saveAs = *windows->saveAsDialog;
        ctl<QPushButton>("Button1")->click(); // "Save": the dialog offers the character's file
        QApplication::processEvents();
        ASSERT_EQ(saveAs.Edit1->text(), QStringLiteral("Maren.KSF"));
        saveAs.Button1->click();
        EXPECT_EQ(answers.asked, std::vector<Question>{Question::FileChangedOutside});
        std::ifstream in(maren, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(in)), {});
        // Only Overwrite touches the file. After the other two answers it still holds the outside
        // text, and the sheet keeps its changed mark because nothing was saved.
        EXPECT_EQ(now == outside, answer != Answer::Overwrite);
        EXPECT_EQ(sheet().isModified(), answer != Answer::Overwrite);
        // "Save under another name" keeps the dialog for the new name; Cancel closes it.
        EXPECT_EQ(saveAs.isVisible(), answer == Answer::OtherName);
        // After OtherName the dialog is still open; it is put away before the next round builds
        // new windows.
        saveAs.hide();
    }
    // A file that is the program's own as it saved it is written without a question.
    typeName("Maren Kolv the Third");
    ScriptedAnswers none;
    windows->saveAsDialog->showFocused();
    QApplication::processEvents();
    windows->saveAsDialog->Button1->click();
    EXPECT_TRUE(none.asked.empty());
    EXPECT_FALSE(sheet().isModified());
}

TEST_F(KeepCharacterTest, ANewWindowIsAProgramOfItsOwn)
{
    std::vector<std::vector<std::string>> started;
    bool starts = true;
    // The replacement only notes the arguments and reports success or failure as starts says, so
    // no process is launched. It refers to local variables of this test, so the previous starter
    // has to be put back before they go out of scope.
    const ProgramStarter previous = setProgramStarter([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return starts;
    });
    // From the File menu (Ctrl+Shift+N): a fresh sheet in another program.
    auto* newWindow = main->findChild<QAction*>(QStringLiteral("NewWindowAction"));
    ASSERT_NE(newWindow, nullptr);
    EXPECT_EQ(newWindow->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    newWindow->trigger();
    // One start with an empty list of arguments, which is not the same as no start at all.
    EXPECT_EQ(started, std::vector<std::vector<std::string>>{{}});

    // Offered by Load over a character: the file goes to the new window, this sheet stays.
    load("Maren.KSF");
    typeName("Vera Kolv");
    {
        ScriptedAnswers answers({Answer::NewWindow});
        load("Maren.KSF");
        EXPECT_EQ(answers.asked, std::vector<Question>{Question::ReplaceChangedOrAdd});
    }
    ASSERT_EQ(started.size(), 2u);
    // The double dash ends the options, so a file whose name begins with a dash is still taken as
    // a file. The path is made absolute, so it does not depend on the folder the new program runs
    // in.
    EXPECT_EQ(started[1],
              (std::vector<std::string>{"--", fs::canonical(folder.path() / "Maren.KSF").string()}));
    EXPECT_EQ(sheet().characterName, "Vera Kolv");
    EXPECT_FALSE(windows->loadDialog->isVisible());

    // A window that cannot be started is reported.
    starts = false;
    // Without the recorder the message would reach the reporter set up in main, which turns every
    // unexpected error into a failed test.
    ErrorRecorder errors;
    newWindow->trigger();
    EXPECT_EQ(errors.messages, std::vector<std::string>{"A new window could not be started"});
    setProgramStarter(previous);
}

TEST_F(KeepCharacterTest, AFileOpenInAnotherProgramIsReportedWhenOpenedAgain)
{
    const fs::path copies = folder.path() / "recovery";
    RecoveryCopy copy(copies.string());
    RecoveryKeeper keeper(windows->document, copy);
    {
        // Another program of the user has the file open.
        const OtherProgram other(copies.string(), (folder.path() / "Maren.KSF").string());
        // Cancel comes first on purpose: it leaves the sheet fresh, so the second round asks about
        // the other program only and not about replacing a character as well.
        for (const Answer answer : {Answer::Cancel, Answer::LoadAnyway}) {
            ScriptedAnswers answers({answer});
            load("Maren.KSF");
            EXPECT_EQ(answers.asked, std::vector<Question>{Question::OpenElsewhere});
            EXPECT_EQ(answers.files, std::vector<std::string>{"Maren.KSF"});
            EXPECT_EQ(sheet().characterName == "Maren Kolv", answer == Answer::LoadAnyway);
        }
    }
    // This program's own file is no other program's: loaded again, it asks only to replace.
    ScriptedAnswers answers({Answer::Replace});
    load("Maren.KSF");
    EXPECT_EQ(answers.asked, std::vector<Question>{Question::ReplaceOrAdd});
}

TEST_F(KeepCharacterTest, ALostCharacterIsOfferedBackAndRestoredChangedWithItsFile)
{
    // A copy left by a program that ended before saving: its process number is none running.
    const fs::path copies = folder.path() / "recovery";
    // An output stream creates a file but not the folder it lies in.
    fs::create_directories(copies);
    std::ifstream sample(folder.path() / "Maren.KSF", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(sample)), {});
    for (const Answer answer : {Answer::Discard, Answer::Restore}) {
        SCOPED_TRACE(answer == Answer::Restore ? "restored" : "discarded");
        start();
        // A copy starts with three lines, the mark, the path of the character's file and a number,
        // followed by the bytes of the character file itself.
        std::ofstream(copies / "999991.recovery", std::ios::binary)
            << "FOLIOFORGE RECOVERY\n/home/ann/Maren.KSF\n1700000000\n"
            << bytes;
        RecoveryCopy copy(copies.string());
        RecoveryKeeper keeper(windows->document, copy);
        ScriptedAnswers answers({answer});
        EXPECT_EQ(offerLostCharacter(windows->document, copy, keeper), answer == Answer::Restore);
        // This one must stop the test, since the next check reads the first entry of files.
        ASSERT_EQ(answers.asked, std::vector<Question>{Question::RestoreLostCharacter});
        // The label joins the name read from the kept character with the last part of its path.
        // Only the beginning is compared, as the text after it is not fixed by this test.
        EXPECT_TRUE(answers.files.front().starts_with("Maren Kolv (Maren.KSF), kept "))
            << answers.files.front();
        EXPECT_FALSE(fs::exists(copies / "999991.recovery")); // offered once
        if (answer == Answer::Restore) {
            EXPECT_EQ(sheet().characterName, "Maren Kolv");
            // Restored does not mean saved: the character is still only in the recovery copy, so
            // the sheet has to count as changed, and its file name is the one it had before.
            EXPECT_TRUE(sheet().isModified());
            EXPECT_EQ(windows->document.fileName(), "/home/ann/Maren.KSF");
            EXPECT_TRUE(copy.kept()); // kept at once as this program's own
        } else {
            EXPECT_EQ(sheet().characterName, "Character Name");
            EXPECT_FALSE(copy.kept());
        }
        // An orderly end removes this program's copy, so the next start has nothing to offer.
        // After Discard there was none to begin with.
        keeper.programEnds();
        EXPECT_FALSE(copy.kept());
    }
}

TEST_F(KeepCharacterTest, CatalogsAreFoundInTheCatalogFolderAfterTheWorkingDirectory)
{
    // Both folders are settings of the whole process, not of the windows, so they are noted here
    // and put back at the end for the tests that follow.
    const std::string previousFolder = catalogFolder();
    const std::string previousInstalled = installedCatalogFolder();
    // The character's folder, elsewhere, holds no catalogs; the folder started in does.
    CatalogDirectory elsewhere{""};
    const std::string started = folder.path().string();
    std::ostringstream err;
    ASSERT_TRUE(useCatalogFolder(CommandLine{}, started, err));
    EXPECT_EQ(catalogFolder(), started);
    GearDialog& gear = *windows->gearDialog;
    {
        ErrorRecorder errors;
        gear.showFocused();
        QApplication::processEvents();
        gear.activate();
        EXPECT_TRUE(errors.messages.empty());
        EXPECT_GT(gear.ListBox1->model()->rowCount(), 0);
        gear.hide();
    }
    // Found nowhere: the message names the file and where it was looked for.
    setCatalogFolder(elsewhere.path().string() + "/missing");
    setInstalledCatalogFolder("");
    {
        ErrorRecorder errors;
        gear.showFocused();
        QApplication::processEvents();
        gear.activate();
        ASSERT_FALSE(errors.messages.empty());
        EXPECT_EQ(errors.messages.front(), "File not found: \"gear.Dat\" (looked in " +
                                               elsewhere.path().string() + ", " + elsewhere.path().string() +
                                               "/missing)");
        gear.hide();
    }
    // The installed sample catalogs come last.
    setInstalledCatalogFolder(started);
    {
        ErrorRecorder errors;
        // The working directory and the catalog folder still lead nowhere, so rows without an
        // error can only come from the installed folder.
        gear.activate();
        EXPECT_TRUE(errors.messages.empty());
        EXPECT_GT(gear.ListBox1->model()->rowCount(), 0);
    }
    setCatalogFolder(previousFolder);
    setInstalledCatalogFolder(previousInstalled);
}

} // namespace
} // namespace folio::test
