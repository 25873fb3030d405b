// The Save As and Load dialogs: the file controls and the working directory, the mask and the
// "Overwrite" caption, saving and loading through the dialogs, and what a failure leaves behind.
// Every test runs in a directory of its own, which is the working directory while it runs.
#include "../core/CoreTestSupport.h"
#include "UiTestSupport.h"

#include "core/base/FileSystem.h"
#include "core/persistence/CharacterFile.h"
#include "core/persistence/FileDialogs.h"
#include "gui/base/Questions.h"
#include "gui/persistence/LoadDialog.h"
#include "gui/persistence/SaveAsDialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace folio::test {
namespace {

namespace fs = std::filesystem;

const std::string kFullCharacter = std::string(FOLIO_TEST_DATA_DIR) + "/characters/full.KSF";

// The real file system with one kind of call failing.
class FailingFileSystem : public PosixFileSystem {
public:
    enum class Call { Write, Rename };
    FailingFileSystem(Call call, int error) : call_(call), error_(error) {}

    int write(int fd, const char* data, std::size_t size, std::size_t& written) override
    {
        return call_ == Call::Write ? error_ : PosixFileSystem::write(fd, data, size, written);
    }
    int rename(const std::string& from, const std::string& to) override
    {
        return call_ == Call::Rename ? error_ : PosixFileSystem::rename(from, to);
    }

private:
    Call call_;
    int error_;
};

class FileDialogsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        previousDirectory_ = fs::current_path();
        dir = fs::canonical(tmp_.path().toStdString());
        home = dir / "home";
        fs::create_directory(home);
        previousHome_ = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(home.string()));
        fs::current_path(dir);
        ProgramTest::SetUp();
    }

    void TearDown() override
    {
        windows.reset();
        fs::current_path(previousDirectory_);
        // Also names that are no valid text, which the temporary folder cannot remove itself.
        std::error_code ec;
        fs::remove_all(dir, ec);
        qputenv("HOME", previousHome_);
    }

    SaveAsDialog& saveAs() const { return *windows->saveAsDialog; }
    LoadDialog& load() const { return *windows->loadDialog; }

    // Shows the dialog as the main window's button does and lets it become active.
    static void open(FileDialogForm& d)
    {
        d.showFocused();
        QApplication::processEvents();
        d.activate();
    }

    static QStringList listed(const FileDialogForm& d)
    {
        QStringList names;
        for (int i = 0; i < d.FileListBox1->count(); ++i)
            names << d.FileListBox1->item(i)->text();
        return names;
    }

    static void select(FileDialogForm& d, const QString& name)
    {
        const auto found = d.FileListBox1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        d.FileListBox1->setCurrentItem(found.front());
    }

    // The tree entry below the working directory's entry called `name`; null when there is none.
    static QTreeWidgetItem* subdirectory(const FileDialogForm& d, const QString& name)
    {
        QTreeWidgetItem* current = d.DirectoryListBox1->currentItem();
        for (int i = 0; current && i < current->childCount(); ++i) {
            if (current->child(i)->text(0) == name)
                return current->child(i);
        }
        return nullptr;
    }

    static int driveIndex(const FileDialogForm& d, const fs::path& root)
    {
        return d.DriveComboBox1->findData(QByteArray::fromStdString(root.string()));
    }

    static std::string cwd() { return workingDirectory(); }

    fs::path dir;
    fs::path home;

private:
    QTemporaryDir tmp_;
    fs::path previousDirectory_;
    QByteArray previousHome_;
};

TEST_F(FileDialogsTest, SaveAndLoadThroughTheDialogsIntoAFreshProgram)
{
    // A full character comes in by a name with its directory ...
    open(load());
    typeInto(load().Edit1, QString::fromStdString(kFullCharacter));
    load().Button1->click();
    EXPECT_FALSE(load().isVisible());
    const std::string character = saveCharacterToBytes(windows->sheet);
    ASSERT_EQ(windows->sheet.playerName, "Jonas Ebb");
    ASSERT_EQ(windows->sheet.advantages.size(), 3u);

    // ... goes out under a bare name (the dialog offers the file it came from, by its path) ...
    ctl<QPushButton>("Button1")->click(); // the main window's "Save"
    ASSERT_TRUE(saveAs().isVisible());
    saveAs().activate();
    EXPECT_EQ(saveAs().Edit1->text(), QString::fromStdString(kFullCharacter));
    EXPECT_EQ(saveAs().Button1->text(), QStringLiteral("Overwrite"));
    typeInto(saveAs().Edit1, QStringLiteral("hero.KSF"));
    EXPECT_EQ(saveAs().Button1->text(), QStringLiteral("Save"));
    saveAs().Button1->click();
    EXPECT_FALSE(saveAs().isVisible());
    EXPECT_EQ(slurp(dir / "hero.KSF"), character);

    // ... and the dialog shown again lists it, with its name in the edit.
    open(saveAs());
    EXPECT_EQ(listed(saveAs()), QStringList{QStringLiteral("hero.KSF")});
    EXPECT_EQ(saveAs().Edit1->text(), QStringLiteral("hero.KSF"));
    EXPECT_EQ(saveAs().Button1->text(), QStringLiteral("Overwrite"));
    saveAs().Button2->click();

    // A fresh program loads it back, field for field and row for row.
    std::unique_ptr<Windows> fresh;
    {
        ErrorRecorder startup; // no "Skills.Dat" here: the Skill Packages window reports it
        fresh = createWindows();
    }
    LoadDialog& freshLoad = *fresh->loadDialog;
    open(freshLoad);
    EXPECT_EQ(listed(freshLoad), QStringList{QStringLiteral("hero.KSF")});
    select(freshLoad, QStringLiteral("hero.KSF"));
    EXPECT_EQ(freshLoad.Edit1->text(), QStringLiteral("hero.KSF"));
    EXPECT_EQ(freshLoad.Edit1->selectedText(), QStringLiteral("hero.KSF"));
    freshLoad.Button1->click();
    EXPECT_FALSE(freshLoad.isVisible());
    EXPECT_EQ(saveCharacterToBytes(fresh->sheet), character);
    EXPECT_EQ(fresh->sheet.race, windows->sheet.race);
    EXPECT_EQ(fresh->sheet.skillPool, windows->sheet.skillPool);
}

TEST_F(FileDialogsTest, ButtonReadsOverwriteWhenTheNamedFileExists)
{
    open(saveAs());
    EXPECT_EQ(saveAs().Button1->text(), QStringLiteral("Save")); // no character file here yet

    put(dir / "a.KSF", "old");
    fs::create_directory(dir / "d.KSF");
    open(saveAs());
    struct Case {
        std::string typed;
        const char* caption;
    };
    const Case cases[] = {
        {"*.KSF", "Save"}, // a pattern names no file, though a.KSF matches it
        {"a.KSF", "Overwrite"},
        {"./a.KSF", "Overwrite"},
        {(dir / "a.KSF").string(), "Overwrite"},
        {"A.KSF", "Save"}, // a plain name must exist as written
        {"b.KSF", "Save"},
        {"a", "Save"},
        {"d.KSF", "Save"}, // a directory is no file
        {"*.txt", "Save"},
        {"?.KSF", "Save"},
        {"", "Save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(saveAs().Edit1, QString::fromStdString(c.typed));
        EXPECT_EQ(saveAs().Button1->text(), QString::fromLatin1(c.caption));
    }

    // Choosing the file in the list sets the caption too; losing the choice brings the starting
    // name back (the mask, for a character without a name or a file).
    typeInto(saveAs().Edit1, QStringLiteral("b.KSF"));
    select(saveAs(), QStringLiteral("a.KSF"));
    EXPECT_EQ(saveAs().Edit1->text(), QStringLiteral("a.KSF"));
    EXPECT_EQ(saveAs().Button1->text(), QStringLiteral("Overwrite"));
    saveAs().FileListBox1->clearSelection();
    EXPECT_EQ(saveAs().Edit1->text(), QStringLiteral("*.KSF"));

    // "Overwrite" replaces the file without asking.
    typeInto(saveAs().Edit1, QStringLiteral("a.KSF"));
    saveAs().Button1->click();
    EXPECT_FALSE(saveAs().isVisible());
    EXPECT_EQ(slurp(dir / "a.KSF"), saveCharacterToBytes(windows->sheet));
}

TEST_F(FileDialogsTest, SaveWithTheMaskOrAnEmptyNameWritesNothing)
{
    for (const char* typed : {"*.KSF", ""}) {
        SCOPED_TRACE(typed);
        open(saveAs());
        typeInto(saveAs().Edit1, QString::fromLatin1(typed));
        saveAs().Button1->click();
        EXPECT_FALSE(saveAs().isVisible());
        EXPECT_EQ(entries(dir), std::set<std::string>{"home"});
    }
    // Only the exact mask is the mask: in other letters it is a file name like any other.
    open(saveAs());
    typeInto(saveAs().Edit1, QStringLiteral("*.ksf"));
    saveAs().Button1->click();
    EXPECT_FALSE(saveAs().isVisible());
    EXPECT_EQ(slurp(dir / "*.ksf"), saveCharacterToBytes(windows->sheet));

    // Enter in the name field saves as the button does; no extension is added.
    open(saveAs());
    typeInto(saveAs().Edit1, QStringLiteral("noext"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(saveAs().Edit1, &enter);
    EXPECT_FALSE(saveAs().isVisible());
    EXPECT_TRUE(fs::is_regular_file(dir / "noext"));
}

TEST_F(FileDialogsTest, LoadWithTheMaskOrAnEmptyNameReadsNothingButRecomputes)
{
    put(dir / "a.KSF", slurp(kFullCharacter));
    for (const char* typed : {"*.KSF", ""}) {
        SCOPED_TRACE(typed);
        // Derived fields out of step with the priorities: the five rules put them right.
        windows->sheet.race = "Nobody";
        windows->sheet.skillPool = "0";
        windows->sheet.ironstriderClass = "?";
        open(load());
        typeInto(load().Edit1, QString::fromLatin1(typed));
        load().Button1->click();
        EXPECT_FALSE(load().isVisible());
        EXPECT_EQ(windows->sheet.race, "Elemental");
        EXPECT_EQ(windows->sheet.skillPool, "16");
        EXPECT_EQ(windows->sheet.ironstriderClass, "None");
        EXPECT_TRUE(windows->sheet.advantages.empty());
        EXPECT_EQ(ctl<QLabel>("Label6")->text(), QStringLiteral("Elemental"));
    }
}

TEST_F(FileDialogsTest, CancelHidesAndDoesNothing)
{
    put(dir / "a.KSF", slurp(kFullCharacter));
    windows->sheet.race = "Nobody";
    for (FileDialogForm* d :
         {static_cast<FileDialogForm*>(&saveAs()), static_cast<FileDialogForm*>(&load())}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        open(*d);
        typeInto(d->Edit1, QStringLiteral("a.KSF"));
        d->Button2->click();
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(slurp(dir / "a.KSF"), slurp(kFullCharacter));
    EXPECT_EQ(windows->sheet.race, "Nobody");
    EXPECT_TRUE(windows->sheet.advantages.empty());
}

TEST_F(FileDialogsTest, FileListShowsCharacterFilesInAnyLetterCase)
{
    for (const char* name : {"lower.ksf", "Mixed.Ksf", "UPPER.KSF", "notes.txt", "KSF", "a.KSF.bak"})
        put(dir / name, slurp(kFullCharacter));
    fs::create_directory(dir / "folder.KSF");
    const QStringList expected{QStringLiteral("lower.ksf"), QStringLiteral("Mixed.Ksf"),
                               QStringLiteral("UPPER.KSF")};
    open(saveAs());
    EXPECT_EQ(listed(saveAs()), expected);
    open(load());
    EXPECT_EQ(listed(load()), expected);

    select(load(), QStringLiteral("lower.ksf"));
    load().Button1->click();
    EXPECT_FALSE(load().isVisible());
    EXPECT_EQ(windows->sheet.advantages.size(), 3u);
}

TEST_F(FileDialogsTest, FileNamesThatAreNotValidTextStillReachTheirFile)
{
    // A name written on another system in a single-byte code page: "h", e acute, "ro.KSF".
    const std::string name = "h\xE9ro.KSF";
    put(dir / name, slurp(kFullCharacter));
    open(load());
    ASSERT_EQ(load().FileListBox1->count(), 1);
    load().FileListBox1->setCurrentRow(0);
    load().Button1->click();
    EXPECT_FALSE(load().isVisible());
    EXPECT_EQ(windows->sheet.advantages.size(), 3u);

    windows->sheet.characterName = "Renamed";
    open(saveAs());
    saveAs().FileListBox1->setCurrentRow(0);
    EXPECT_EQ(saveAs().Button1->text(), QStringLiteral("Overwrite"));
    saveAs().Button1->click();
    EXPECT_FALSE(saveAs().isVisible());
    EXPECT_EQ(entries(dir), (std::set<std::string>{"home", name}));
    EXPECT_EQ(slurp(dir / name), saveCharacterToBytes(windows->sheet));
}

TEST_F(FileDialogsTest, ChoosingADirectoryMakesItTheWorkingDirectory)
{
    put(dir / "top.KSF", "");
    fs::create_directories(dir / "campaign" / "old");
    fs::create_directory(dir / ".hidden");
    put(dir / "campaign" / "pilot.KSF", slurp(kFullCharacter));

    open(load());
    ASSERT_NE(load().DirectoryListBox1->currentItem(), nullptr);
    EXPECT_EQ(FileDialogForm::pathOf(load().DirectoryListBox1->currentItem()).toStdString(), dir.string());
    EXPECT_EQ(listed(load()), QStringList{QStringLiteral("top.KSF")});
    EXPECT_NE(subdirectory(load(), QStringLiteral("home")), nullptr);
    EXPECT_EQ(subdirectory(load(), QStringLiteral(".hidden")), nullptr);
    select(load(), QStringLiteral("top.KSF"));

    QTreeWidgetItem* campaign = subdirectory(load(), QStringLiteral("campaign"));
    ASSERT_NE(campaign, nullptr);
    load().DirectoryListBox1->setCurrentItem(campaign);
    EXPECT_EQ(cwd(), (dir / "campaign").string());
    EXPECT_EQ(listed(load()), QStringList{QStringLiteral("pilot.KSF")});
    EXPECT_EQ(load().Edit1->text(), QStringLiteral("*.KSF"));
    EXPECT_NE(subdirectory(load(), QStringLiteral("old")), nullptr); // the chosen directory opens

    // The other dialog follows the one working directory, and bare names are taken against it.
    open(saveAs());
    EXPECT_EQ(FileDialogForm::pathOf(saveAs().DirectoryListBox1->currentItem()).toStdString(),
              (dir / "campaign").string());
    EXPECT_EQ(listed(saveAs()), QStringList{QStringLiteral("pilot.KSF")});
    saveAs().Button2->click();
    typeInto(load().Edit1, QStringLiteral("pilot.KSF"));
    load().Button1->click();
    EXPECT_FALSE(load().isVisible());
    EXPECT_EQ(windows->sheet.advantages.size(), 3u);

    // Going up: the parent's entry is in the tree above the working directory.
    open(load());
    QTreeWidgetItem* parent = load().DirectoryListBox1->currentItem()->parent();
    ASSERT_NE(parent, nullptr);
    load().DirectoryListBox1->setCurrentItem(parent);
    EXPECT_EQ(cwd(), dir.string());
    EXPECT_EQ(listed(load()), QStringList{QStringLiteral("top.KSF")});
}

TEST_F(FileDialogsTest, TheWorkingDirectoryShowsFromItsFirstLetter)
{
    // A folder with a long name in it makes the tree wider than its window; the working
    // directory's entry must still show from its first letter, with the tree scrolled across to
    // it, also when the dialog is shown again.
    const fs::path deep = dir / "campaign" / "season" / "pilots";
    fs::create_directories(deep);
    fs::create_directory(deep / std::string(150, 'w'));
    fs::current_path(deep);
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        open(load());
        const QTreeWidget* tree = load().DirectoryListBox1;
        const QTreeWidgetItem* current = tree->currentItem();
        ASSERT_NE(current, nullptr);
        ASSERT_EQ(current->text(0), QStringLiteral("pilots"));
        ASSERT_GT(tree->horizontalScrollBar()->maximum(), 0);
        const QRect entry = tree->visualItemRect(current);
        EXPECT_GE(entry.left(), 0);
        EXPECT_LE(entry.left(), tree->indentation());
        EXPECT_GT(entry.top(), 0);
        EXPECT_LT(entry.bottom(), tree->viewport()->height());
        load().Button2->click();
    }
}

TEST_F(FileDialogsTest, TheTreeShowsThePathToTheWorkingDirectoryAndWhatLiesInIt)
{
    // Beside the way down, other folders stay out of sight until a folder of the path is opened.
    fs::create_directories(dir / "campaign" / "pilots" / "retired");
    fs::create_directories(dir / "campaign" / "maps");
    fs::create_directories(dir / "other");
    fs::current_path(dir / "campaign" / "pilots");
    open(load());
    QTreeWidgetItem* working = load().DirectoryListBox1->currentItem();
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(working->text(0), QStringLiteral("pilots"));
    ASSERT_EQ(working->childCount(), 1);
    EXPECT_EQ(working->child(0)->text(0), QStringLiteral("retired"));
    for (QTreeWidgetItem* up = working; up->parent(); up = up->parent())
        EXPECT_EQ(up->parent()->childCount(), 1) << up->parent()->text(0).toStdString();

    // Opening a folder of the path shows its other folders, the path's one not twice.
    QTreeWidgetItem* campaign = working->parent();
    campaign->setExpanded(false);
    campaign->setExpanded(true);
    QStringList shown;
    for (int i = 0; i < campaign->childCount(); ++i)
        shown << campaign->child(i)->text(0);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"maps", "pilots"}));
}

TEST_F(FileDialogsTest, SaveAsStartsWithTheCharactersFileOrName)
{
    fs::create_directory(dir / "elsewhere");
    put(dir / "here.KSF", slurp(kFullCharacter));
    put(dir / "elsewhere" / "away.KSF", slurp(kFullCharacter));
    struct Case {
        const char* what;
        std::string file; // loaded first ("" for none)
        std::string name; // then typed as the character's name ("" for none)
        QString starts;
        const char* button;
    };
    const Case cases[] = {
        {"a fresh character", "", "", QStringLiteral("*.KSF"), "Save"},
        {"a named character", "", "Maren Kolv", QStringLiteral("Maren Kolv.KSF"), "Save"},
        {"a name with a slash", "", "Kolv/Vera", QStringLiteral("Kolv-Vera.KSF"), "Save"},
        {"a name of blanks", "", "   ", QStringLiteral("*.KSF"), "Save"},
        {"a file here", "here.KSF", "", QStringLiteral("here.KSF"), "Overwrite"},
        {"a file elsewhere", (dir / "elsewhere" / "away.KSF").string(), "",
         QString::fromStdString((dir / "elsewhere" / "away.KSF").string()), "Overwrite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.reset();
        {
            ErrorRecorder startup; // no "Skills.Dat" here: the Skill Packages window reports it
            windows = createWindows();
        }
        main = windows->mainWindow.get();
        if (!c.file.empty()) {
            open(load());
            typeInto(load().Edit1, QString::fromStdString(c.file));
            load().Button1->click();
        }
        if (!c.name.empty())
            typeInto(control<QLineEdit>(main, "Edit16"), QString::fromStdString(c.name));
        open(saveAs());
        EXPECT_EQ(saveAs().Edit1->text(), c.starts);
        // Selected whole, so that what the player types replaces it.
        EXPECT_EQ(saveAs().Edit1->selectedText(), c.starts);
        EXPECT_EQ(saveAs().Button1->text(), QString::fromLatin1(c.button));
        EXPECT_EQ(QApplication::focusWidget(), saveAs().Edit1);
        saveAs().Button2->click();
    }
    // Load starts with the mask, selected whole too.
    open(load());
    EXPECT_EQ(load().Edit1->selectedText(), QStringLiteral("*.KSF"));
    EXPECT_EQ(QApplication::focusWidget(), load().Edit1);
}

TEST_F(FileDialogsTest, ADoubleClickChoosesAFile)
{
    put(dir / "pilot.KSF", slurp(kFullCharacter));
    open(load());
    QListWidgetItem* pilot = load().FileListBox1->item(0);
    ASSERT_NE(pilot, nullptr);
    load().FileListBox1->setCurrentItem(pilot);
    emit load().FileListBox1->itemDoubleClicked(pilot);
    EXPECT_FALSE(load().isVisible());
    EXPECT_EQ(windows->sheet.playerName, "Jonas Ebb");

    // In Save As, a double click on an existing file asks before it overwrites it.
    windows->sheet.playerName = "Someone Else";
    for (const Answer answer : {Answer::Cancel, Answer::Overwrite}) {
        SCOPED_TRACE(answer == Answer::Cancel ? "cancelled" : "overwritten");
        std::vector<std::string> asked;
        ScopedAsker asker([&](Question q, const std::string& file) {
            EXPECT_EQ(q, Question::Overwrite);
            asked.push_back(file);
            return answer;
        });
        open(saveAs());
        QListWidgetItem* item = saveAs().FileListBox1->item(0);
        saveAs().FileListBox1->setCurrentItem(item);
        emit saveAs().FileListBox1->itemDoubleClicked(item);
        EXPECT_EQ(asked, std::vector<std::string>{"pilot.KSF"});
        EXPECT_EQ(saveAs().isVisible(), answer == Answer::Cancel);
        EXPECT_EQ(slurp(dir / "pilot.KSF") == saveCharacterToBytes(windows->sheet),
                  answer == Answer::Overwrite);
        saveAs().hide();
    }
}

TEST_F(FileDialogsTest, TheRecentCharactersAreOneClickAway)
{
    // Eleven characters saved, one after another, the first of them loaded again last.
    std::vector<fs::path> files;
    for (int i = 0; i < 11; ++i) {
        files.push_back(dir / ("c" + std::to_string(i) + ".KSF"));
        open(saveAs());
        typeInto(saveAs().Edit1, QString::fromStdString(files.back().filename().string()));
        saveAs().Button1->click();
    }
    open(load());
    typeInto(load().Edit1, QStringLiteral("c1.KSF"));
    load().Button1->click();
    fs::remove(files[10]); // a file that is gone is left out

    QStringList expected; // newest first, ten at most
    for (int i : {1, 9, 8, 7, 6, 5, 4, 3, 2})
        expected << QString::fromStdString(files[i].string());
    for (FileDialogForm* d :
         {static_cast<FileDialogForm*>(&load()), static_cast<FileDialogForm*>(&saveAs())}) {
        SCOPED_TRACE(d->objectName().toStdString());
        open(*d);
        QStringList shown;
        for (int i = 0; i < d->RecentListBox->count(); ++i)
            shown << d->RecentListBox->item(i)->text();
        EXPECT_EQ(shown, expected);
        // One click puts the whole path into the name field.
        d->RecentListBox->setCurrentRow(2);
        EXPECT_EQ(d->Edit1->text(), expected[2]);
        EXPECT_EQ(d->fileName(), files[8].string());
        d->hide();
    }
    // Load takes it from the other folder as well.
    fs::create_directory(dir / "elsewhere");
    fs::current_path(dir / "elsewhere");
    open(load());
    load().RecentListBox->setCurrentRow(2);
    load().Button1->click();
    EXPECT_EQ(windows->document.fileName(), files[8].string());

    // The File menu lists them too, and loads the one chosen.
    auto* recent = main->findChild<QMenu*>(QStringLiteral("RecentMenu"));
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    ASSERT_GE(recent->actions().size(), 3);
    EXPECT_TRUE(recent->actions()[0]->text().endsWith(QString::fromStdString(files[8].string())));
    recent->actions()[2]->trigger();
    EXPECT_EQ(windows->document.fileName(), files[9].string());
}

TEST_F(FileDialogsTest, ChoosingADriveReturnsToItsLastDirectory)
{
    fs::create_directory(dir / "away");
    fs::create_directory(home / "chars");
    put(home / "chars" / "c.KSF", "");

    open(saveAs());
    auto* drives = saveAs().DriveComboBox1;
    const int rootDrive = driveIndex(saveAs(), "/");
    const int homeDrive = driveIndex(saveAs(), home);
    ASSERT_GE(rootDrive, 0);
    ASSERT_GE(homeDrive, 0);
    EXPECT_EQ(drives->currentIndex(), rootDrive); // the working directory lies on "/" only
    EXPECT_EQ(FileDialogForm::pathOf(saveAs().DirectoryListBox1->topLevelItem(0)).toStdString(), "/");

    saveAs().DirectoryListBox1->setCurrentItem(subdirectory(saveAs(), QStringLiteral("away")));
    EXPECT_EQ(cwd(), (dir / "away").string());

    // The home folder: a drive whose tree starts there.
    drives->setCurrentIndex(homeDrive);
    saveAs().DriveComboBox1Change(homeDrive);
    EXPECT_EQ(cwd(), home.string());
    EXPECT_EQ(FileDialogForm::pathOf(saveAs().DirectoryListBox1->topLevelItem(0)).toStdString(),
              home.string());
    EXPECT_TRUE(listed(saveAs()).isEmpty());
    saveAs().DirectoryListBox1->setCurrentItem(subdirectory(saveAs(), QStringLiteral("chars")));
    EXPECT_EQ(cwd(), (home / "chars").string());
    EXPECT_EQ(listed(saveAs()), QStringList{QStringLiteral("c.KSF")});

    // Each drive keeps the directory last chosen on it.
    drives->setCurrentIndex(rootDrive);
    saveAs().DriveComboBox1Change(rootDrive);
    EXPECT_EQ(cwd(), (dir / "away").string());
    drives->setCurrentIndex(homeDrive);
    saveAs().DriveComboBox1Change(homeDrive);
    EXPECT_EQ(cwd(), (home / "chars").string());

    // Activation keeps the drive whose tree holds the working directory.
    open(load());
    EXPECT_EQ(load().DriveComboBox1->currentIndex(), driveIndex(load(), home));
    EXPECT_EQ(listed(load()), QStringList{QStringLiteral("c.KSF")});
}

TEST_F(FileDialogsTest, DirectoryThatVanishedIsReportedAndTheTreeShowsWhereWeAre)
{
    fs::create_directory(dir / "gone");
    open(load());
    QTreeWidgetItem* gone = subdirectory(load(), QStringLiteral("gone"));
    ASSERT_NE(gone, nullptr);
    fs::remove(dir / "gone");
    ErrorRecorder errors;
    load().DirectoryListBox1->setCurrentItem(gone);
    QApplication::processEvents();
    EXPECT_EQ(errors.messages, std::vector<std::string>{"File not found"});
    EXPECT_EQ(cwd(), dir.string());
    EXPECT_EQ(FileDialogForm::pathOf(load().DirectoryListBox1->currentItem()).toStdString(), dir.string());
    EXPECT_EQ(subdirectory(load(), QStringLiteral("gone")), nullptr);
}

TEST_F(FileDialogsTest, FailedSaveKeepsTheDialogOpenAndTheOldFile)
{
    fs::create_directory(dir / "folder");
    put(dir / "hero.KSF", "the character of many evenings");
    struct Case {
        const char* typed;
        std::optional<FailingFileSystem> fs;
        const char* message;
    };
    const Case cases[] = {
        {"hero.KSF", FailingFileSystem(FailingFileSystem::Call::Write, ENOSPC), "Disk full"},
        {"hero.KSF", FailingFileSystem(FailingFileSystem::Call::Rename, EIO), "I/O error 5"},
        {"folder", std::nullopt, "File access denied"}, // the name of a directory
        {"nowhere/hero.KSF", std::nullopt, "File not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::optional<FailingFileSystem> failing = c.fs;
        windows->document.setFileSystem(failing ? &*failing : nullptr);
        open(saveAs());
        typeInto(saveAs().Edit1, QString::fromLatin1(c.typed));
        ErrorRecorder errors;
        saveAs().Button1->click();
        // The messages start with the platform's text; a missing folder is named after it.
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_TRUE(errors.messages[0].starts_with(c.message)) << errors.messages[0];
        EXPECT_TRUE(saveAs().isVisible());
        EXPECT_EQ(saveAs().Edit1->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(slurp(dir / "hero.KSF"), "the character of many evenings");
        EXPECT_EQ(entries(dir), (std::set<std::string>{"folder", "home", "hero.KSF"}));
        EXPECT_TRUE(fs::is_empty(dir / "folder"));
    }
    windows->document.setFileSystem(nullptr);
}

TEST_F(FileDialogsTest, FailedLoadKeepsTheDialogOpenAndTheSheetAsItWas)
{
    windows->sheet.race = "Nobody"; // the five rules would put it right
    open(load());
    typeInto(load().Edit1, QStringLiteral("missing.KSF"));
    ErrorRecorder errors;
    load().Button1->click();
    EXPECT_EQ(errors.messages, std::vector<std::string>{"File not found: \"missing.KSF\""});
    EXPECT_TRUE(load().isVisible());
    EXPECT_EQ(load().Edit1->text(), QStringLiteral("missing.KSF"));
    EXPECT_EQ(windows->sheet.race, "Nobody");
    EXPECT_TRUE(windows->sheet.advantages.empty());
}

TEST_F(FileDialogsTest, OnlyComingBackFromAnotherProgramWindowResetsTheName)
{
    open(saveAs());
    saveAs().activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != &saveAs())
        GTEST_SKIP() << "the platform does not activate windows";
    typeInto(saveAs().Edit1, QStringLiteral("typed.KSF"));

    // An error box comes and goes: the typed name stays.
    auto showBox = [this] {
        auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Folioforge"),
                                                 QStringLiteral("Disk full"), QMessageBox::Ok, &saveAs());
        box->show();
        box->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), box.get());
        return box;
    };
    auto activate = [](QWidget* w) {
        w->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), w);
    };
    showBox().reset();
    activate(&saveAs());
    EXPECT_EQ(saveAs().Edit1->text(), QStringLiteral("typed.KSF"));

    // Another window of the program and back: the dialog reads its list again ...
    activate(main);
    activate(&saveAs());
    EXPECT_EQ(saveAs().Edit1->text(), QStringLiteral("*.KSF"));

    // ... also when the way there led through a window that is not the program's.
    typeInto(saveAs().Edit1, QStringLiteral("typed.KSF"));
    showBox().reset();
    activate(main);
    activate(&saveAs());
    EXPECT_EQ(saveAs().Edit1->text(), QStringLiteral("*.KSF"));
}

} // namespace
} // namespace folio::test
