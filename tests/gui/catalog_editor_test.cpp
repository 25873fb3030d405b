// The catalog editor as the player drives it: a catalog file edited in a table, saved in its own
// format, read back by the purchase dialogs; what the format cannot hold refused; unsaved edits
// asked for.
#include "../core/FaultyFileSystem.h"
#include "UiTestSupport.h"

#include "core/catalog/CatalogReader.h"
#include "gui/base/Questions.h"
#include "gui/catalog/CatalogEditorWindow.h"
#include "gui/catalog/CatalogViews.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace folio::test {
namespace {

// A program started in a folder that holds copies of the sample catalogs.
class CatalogEditorTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        for (const CatalogDescriptor& d : kCatalogDescriptors)
            ASSERT_TRUE(QFile::copy(
                QDir(QStringLiteral(FOLIO_EXAMPLES_DIR)).filePath(QString::fromLatin1(d.fileName)),
                folder_.filePath(QString::fromLatin1(d.fileName))));
        QDir::setCurrent(folder_.path());
        ProgramTest::SetUp();
        editor = windows->catalogEditor.get();
    }

    void TearDown() override
    {
        windows.reset();
        QDir::setCurrent(started_);
    }

    static void settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    QByteArray fileBytes(const char* name) const
    {
        QFile f(folder_.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const char* name, const QByteArray& bytes) const
    {
        QFile f(folder_.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The catalog table the reader makes of the file.
    Grid readBack(CatalogKind kind) const
    {
        Catalogs catalogs;
        Grid& table = catalogTable(catalogs, kind);
        clearTable(table);
        const QByteArray bytes = fileBytes(catalogDescriptor(kind).fileName);
        readCatalogBytes(table, kind,
                         std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return table;
    }

    QTableView* records() const { return editor->Records; }
    QModelIndex cell(int row, int column) const { return records()->model()->index(row, column); }
    // Types `text` into a cell through its editor, as the player does, and hands it in.
    void typeInto(int row, int column, const QString& text) const
    {
        records()->setCurrentIndex(cell(row, column));
        records()->edit(cell(row, column));
        settle();
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        box->selectAll();
        box->insert(text); // as typed, also a character no key of the test's keyboard gives
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }
    void click(QPushButton* button) const
    {
        button->click();
        settle();
    }

    CatalogEditorWindow* editor = nullptr;
    QTemporaryDir folder_;
    const QString started_ = QDir::currentPath();
};

TEST_F(CatalogEditorTest, OpensTheFileTheProgramReadsAndSavesAnUnchangedOneByteForByte)
{
    for (const CatalogDescriptor& d : kCatalogDescriptors) {
        SCOPED_TRACE(d.fileName);
        const QByteArray before = fileBytes(d.fileName);
        windows->editCatalog(d.kind);
        settle();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->windowTitle().startsWith(QStringLiteral("%1 (%2)").arg(
            QString::fromLatin1(d.fileName), QDir::toNativeSeparators(folder_.path()))))
            << editor->windowTitle().toStdString();
        EXPECT_EQ(records()->model()->columnCount(), d.linesPerRecord);
        click(editor->SaveButton);
        EXPECT_EQ(fileBytes(d.fileName), before);
    }
}

TEST_F(CatalogEditorTest, EditsInTheTableAreSavedAndThePurchaseDialogReadsThem)
{
    // From the gear dialog, on its own catalog.
    control<QAction>(main, "Add2")->trigger();
    settle();
    click(control<QPushButton>(windows->gearDialog.get(), "EditCatalogButton"));
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(editor->document().kind(), CatalogKind::Gear);
    const int count = editor->document().recordCount();
    const std::string first = editor->document().field(0, GearCatalogColumn::Name);
    const std::string second = editor->document().field(1, GearCatalogColumn::Name);

    // A new record after the first: its name typed at once, then its cost and code.
    records()->setCurrentIndex(cell(0, 0));
    click(editor->NewRecordButton);
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("Signal Mirror"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    typeInto(1, GearCatalogColumn::Cost, QStringLiteral("7"));
    records()->model()->setData(cell(1, GearCatalogColumn::Availability), QStringLiteral("2/A"));
    settle();
    // The second sample record moved to the top, then removed and the removal undone.
    records()->setCurrentIndex(cell(2, 0));
    click(editor->UpButton);
    click(editor->UpButton);
    EXPECT_EQ(editor->document().field(0, 0), second);
    records()->setCurrentIndex(cell(0, 0));
    click(editor->RemoveButton);
    EXPECT_EQ(editor->document().recordCount(), count);
    QTest::keySequence(editor, QKeySequence::Undo);
    settle();
    EXPECT_EQ(editor->document().recordCount(), count + 1);
    EXPECT_TRUE(editor->isWindowModified());
    click(editor->SaveButton);
    EXPECT_FALSE(editor->isWindowModified());

    // The file reads back as edited (the gear table sorts by name).
    const Grid table = readBack(CatalogKind::Gear);
    const auto row = [&](std::string_view wanted) {
        for (int r = 0; r < table.rowCount(); ++r)
            if (table.cell(0, r) == wanted)
                return r;
        return -1;
    };
    EXPECT_EQ(table.rowCount(), count + 1);
    ASSERT_GE(row("Signal Mirror"), 0);
    EXPECT_EQ(table.row(row("Signal Mirror")), (Grid::Row{"Signal Mirror", "7", "2/A", ""}));
    EXPECT_GE(row(first), 0);
    EXPECT_GE(row(second), 0);

    // The gear dialog reads the saved file at its next activation.
    editor->hide();
    windows->gearDialog->hide();
    settle();
    control<QAction>(main, "Add2")->trigger();
    settle();
    const auto* list = control<QListView>(windows->gearDialog.get(), "ListBox1");
    QStringList shown;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        shown << list->model()->index(r, 0).data().toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Signal Mirror")));
}

TEST_F(CatalogEditorTest, WhatTheFormatCannotHoldIsRefusedAndNothingIsWritten)
{
    // A character outside Windows-1252, typed into a cell: refused at once, the text offered again.
    windows->editCatalog(CatalogKind::Skills);
    settle();
    {
        ErrorRecorder errors;
        typeInto(0, SkillCatalogColumn::Name, QStringLiteral("\u0141owcy"));
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_NE(errors.messages[0].find("U+0141"), std::string::npos) << errors.messages[0];
        EXPECT_NE(errors.messages[0].find("Skills.Dat"), std::string::npos) << errors.messages[0];
        EXPECT_FALSE(editor->document().isModified());
        auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->text(), QStringLiteral("\u0141owcy"));
        QTest::keyClick(again, Qt::Key_Escape);
        settle();
    }
    // A line break, which a file saved with line feeds only holds in its one record: the save is
    // refused with the record and field named, and the file stays as it was.
    const QByteArray lineFeeds = "Rope\nLong rope.\n3\n";
    writeFile("Advan.dat", lineFeeds);
    windows->editCatalog(CatalogKind::Advantages);
    settle();
    ErrorRecorder errors;
    click(editor->SaveButton);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Advan.dat"), std::string::npos) << errors.messages[0];
    EXPECT_NE(errors.messages[0].find("Name"), std::string::npos) << errors.messages[0];
    EXPECT_EQ(fileBytes("Advan.dat"), lineFeeds);
}

TEST_F(CatalogEditorTest, FindingsMarkTheirCellsAndGoWhenMended)
{
    QByteArray gear = fileBytes("gear.Dat");
    const qsizetype at = gear.indexOf("\r\n1/A\r\n"); // the first record's code
    ASSERT_GE(at, 0);
    gear.replace(at + 2, 3, "1-A");
    writeFile("gear.Dat", gear);
    windows->editCatalog(CatalogKind::Gear);
    settle();
    const QModelIndex code = cell(0, GearCatalogColumn::Availability);
    EXPECT_TRUE(code.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(code.data(Qt::ToolTipRole).toString().contains(QStringLiteral("availability code")))
        << code.data(Qt::ToolTipRole).toString().toStdString();
    EXPECT_FALSE(cell(0, GearCatalogColumn::Name).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(editor->Findings->text().contains(QStringLiteral("1 warning")));

    // While the right code is typed, the findings are those of the table with it; Escape lets it
    // go, and they are the table's again.
    records()->setCurrentIndex(code);
    records()->edit(code);
    settle();
    auto* box = records()->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->setEditText(QStringLiteral("1/A"));
    settle();
    EXPECT_EQ(editor->Findings->text(), QStringLiteral("The catalog check finds nothing in this catalog."));
    EXPECT_EQ(box->currentText(), QStringLiteral("1/A")); // the typing stays
    QTest::keyClick(box, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(editor->Findings->text().contains(QStringLiteral("1 warning")));

    records()->model()->setData(code, QStringLiteral("1/A"));
    settle();
    EXPECT_FALSE(cell(0, GearCatalogColumn::Availability).data(Qt::BackgroundRole).isValid());
}

TEST_F(CatalogEditorTest, UnsavedEditsAreAskedForOnClosingSwitchingAndQuitting)
{
    std::vector<std::string> asked;
    Answer answer = Answer::Cancel;
    ScopedAsker asker([&](Question q, const std::string& file) {
        if (q == Question::UnsavedCatalog)
            asked.push_back(file);
        return answer;
    });
    windows->editCatalog(CatalogKind::Weapons);
    settle();
    const QByteArray before = fileBytes("Weapon.Dat");
    records()->model()->setData(cell(0, WeaponColumn::Cost), QStringLiteral("99"));
    settle();

    // Cancel keeps the editor and its edits: closing, another catalog, the program's end.
    click(editor->CloseButton);
    EXPECT_TRUE(editor->isVisible());
    windows->editCatalog(CatalogKind::Gear);
    EXPECT_EQ(editor->document().kind(), CatalogKind::Weapons);
    EXPECT_FALSE(windows->mayLeaveCatalogEdits());
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(asked[0])).fileName(), QStringLiteral("Weapon.Dat"));

    // Save writes the file; Discard lets the edits go and the file stays.
    answer = Answer::Save;
    EXPECT_TRUE(windows->mayLeaveCatalogEdits());
    EXPECT_NE(fileBytes("Weapon.Dat"), before);
    EXPECT_EQ(readBack(CatalogKind::Weapons).cell(WeaponColumn::Cost, 1), "99");

    // Quitting asks too, before the character: Cancel keeps the program.
    records()->model()->setData(cell(0, WeaponColumn::Cost), QStringLiteral("98"));
    answer = Answer::Cancel;
    main->close();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(asked.size(), 5u);
    answer = Answer::Discard;
    const QByteArray saved = fileBytes("Weapon.Dat");
    click(editor->CloseButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(fileBytes("Weapon.Dat"), saved);
    EXPECT_TRUE(windows->mayLeaveCatalogEdits());
}

TEST_F(CatalogEditorTest, AFailedSaveKeepsTheOldFileAndTheEditorWithItsEdits)
{
    FaultyFileSystem disk;
    editor->setFileSystem(disk);
    windows->editCatalog(CatalogKind::Gear);
    settle();
    const QByteArray before = fileBytes("gear.Dat");
    records()->model()->setData(cell(0, GearCatalogColumn::Cost), QStringLiteral("77"));
    disk.failAt = 0; // the first call from here: the save's first write step
    disk.calls = 0;
    ScopedAsker asker([](Question, const std::string&) { return Answer::Save; });
    ErrorRecorder errors;
    click(editor->CloseButton);
    EXPECT_EQ(errors.messages.size(), 1u);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->document().isModified());
    EXPECT_EQ(editor->document().field(0, GearCatalogColumn::Cost), "77");
    EXPECT_EQ(fileBytes("gear.Dat"), before);
}

TEST_F(CatalogEditorTest, ANewFileIsMadeInTheFolderChosenWhenSaved)
{
    windows->editCatalog(CatalogKind::Skills);
    settle();
    QTemporaryDir other;
    editor->startNewFileIn(other.path());
    settle();
    EXPECT_EQ(editor->document().recordCount(), 0);
    EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("new file in")))
        << editor->windowTitle().toStdString();
    click(editor->NewRecordButton);
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(name, nullptr);
    name->insert(QStringLiteral("Mapping"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    records()->model()->setData(cell(0, SkillCatalogColumn::Class), QStringLiteral("Mental"));
    click(editor->SaveButton);
    QFile made(QDir(other.path()).filePath(QStringLiteral("Skills.Dat")));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), QByteArray("Mapping\r\n\r\nMental\r\n"));
    // The catalog the program reads stays as it was.
    EXPECT_EQ(fileBytes("Skills.Dat"), [] {
        QFile sample(QDir(QStringLiteral(FOLIO_EXAMPLES_DIR)).filePath(QStringLiteral("Skills.Dat")));
        return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
    }());
}

} // namespace
} // namespace folio::test
