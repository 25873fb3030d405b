// The sheet as plain text and as Markdown from the windows: the print window's "Text" and
// "Markdown" menus and the main window's File menu copy the format's exact text to the clipboard
// and save it in the file the player chooses, remembering each format's folder only once a file
// was written there.
#include "UiTestSupport.h"
#include "core/base/Text.h"
#include "core/persistence/CharacterDocument.h"
#include "core/sheet/Sheet.h"
#include "gui/ExportFormats.h"
#include "gui/base/Cp1252.h"
#include "gui/base/Settings.h"
#include "gui/printing/PrintDialog.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>

#include <QTemporaryDir>

namespace folio::test {
namespace {

TEST(TextFormats, TheExportListHoldsThemBesideThePdf)
{
    const SheetExports& formats = exportFormats();
    ASSERT_NE(formats.byName("Text"), nullptr);
    ASSERT_NE(formats.byName("Markdown"), nullptr);
    EXPECT_NE(formats.byName("PDF"), nullptr);
    EXPECT_EQ(formats.bySuffix(".txt"), formats.byName("Text"));
    EXPECT_EQ(formats.bySuffix(".md"), formats.byName("Markdown"));
}

TEST(TextFormats, TheirUtf8IsTheCharactersTheWindowsShow)
{
    // Every byte but the five that Windows-1252 leaves without a character, which the files show
    // as the replacement character.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(QString::fromStdString(utf8FromCp1252(byte)),
                  unassigned ? QString(QChar(0xFFFD)) : fromCp1252(byte))
            << "byte " << b;
    }
}

// The program with the sample character, private settings and the file chooser answered by the
// test.
class TextCommandsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Folioforge"));
        QCoreApplication::setApplicationName(QStringLiteral("Folioforge tests"));
        clearSettings();
        ProgramTest::SetUp();
        dialog = windows->printDialog.get();
        dialog->chooseExportFile = [this](QWidget*, const SheetExport& format, const QString& suggested) {
            asked.push_back(QString::fromStdString(format.name()) + ": " + suggested);
            return answer;
        };
        CharacterDocument& document = windows->document;
        const std::string sample = FOLIO_EXAMPLES_DIR "/Sample.KSF";
        document.load(sample, document.readFile(sample), CharacterDocument::LoadMode::Replace);
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sheets")));
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        clearSettings();
    }

    // The text of the format for the sheet as it is now.
    std::string rendered(const char* format) const
    {
        return exportFormats().byName(format)->render(windows->sheet, {});
    }

    // The command `name` of the print window, or of the main window's File menu.
    QAction* command(const char* name, bool fromMainWindow) const
    {
        QWidget* window = fromMainWindow ? static_cast<QWidget*>(main) : dialog;
        return window->findChild<QAction*>(QLatin1String(name));
    }

    PrintDialog* dialog = nullptr;
    QTemporaryDir dir;
    QString answer;
    QStringList asked;
};

struct Command {
    const char* copy;
    const char* save;
    const char* format;
    const char* suffix;
};
const Command kCommands[] = {{"CopyTextAction", "SaveTextAction", "Text", ".txt"},
                             {"CopyMarkdownAction", "SaveMarkdownAction", "Markdown", ".md"}};

TEST_F(TextCommandsTest, ThePrintWindowOffersThemBesidePdfAndTheFileMenuAfterIt)
{
    const struct {
        QPushButton* button;
        QStringList entries;
    } menus[] = {{dialog->Button7, {"Copy as Text", "Save as Text..."}},
                 {dialog->Button8, {"Copy as Markdown", "Save as Markdown..."}}};
    for (const auto& m : menus) {
        auto* menu = m.button->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr) << m.button->text().toStdString();
        QStringList entries;
        for (const QAction* a : menu->actions())
            entries << a->text();
        EXPECT_EQ(entries, m.entries);
        // A click opens it under the button.
        m.button->click();
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->pos(), m.button->mapToGlobal(QPoint(0, m.button->height())));
        menu->hide();
    }
    EXPECT_EQ(dialog->Button7->text(), "Text...");
    EXPECT_EQ(dialog->Button8->text(), "Markdown...");

    QStringList file;
    for (const QAction* a : main->findChild<QMenu*>(QStringLiteral("FileMenu"))->actions())
        file << a->objectName();
    const qsizetype pdf = file.indexOf(QStringLiteral("PdfAction"));
    ASSERT_GE(pdf, 0);
    EXPECT_EQ(file.mid(pdf + 1, 4),
              (QStringList{"CopyTextAction", "CopyMarkdownAction", "SaveTextAction", "SaveMarkdownAction"}));
}

TEST_F(TextCommandsTest, CopyPutsTheFormatsExactTextOnTheClipboard)
{
    windows->sheet.characterName = "Ren\xE9"
                                   "e Stra\xDF \x80"; // letters beyond ASCII arrive as themselves
    for (const Command& c : kCommands)
        for (const bool fromMainWindow : {false, true}) {
            SCOPED_TRACE(std::string(c.copy) +
                         (fromMainWindow ? " in the main window" : " in the print window"));
            QGuiApplication::clipboard()->clear();
            ErrorRecorder errors;
            command(c.copy, fromMainWindow)->trigger();
            EXPECT_TRUE(errors.messages.empty());
            const QString copied = QGuiApplication::clipboard()->text();
            EXPECT_EQ(copied.toStdString(), rendered(c.format));
            EXPECT_TRUE(copied.contains(QStringLiteral(u"Ren\u00E9e Stra\u00DF \u20AC")));
        }
    EXPECT_TRUE(asked.isEmpty()); // copying asks for no file
}

TEST_F(TextCommandsTest, SaveWritesTheFileWhereChosenAndOffersThatFolderNextTime)
{
    const QString name = fromCp1252(windows->sheet.characterName);
    for (const Command& c : kCommands)
        for (const bool fromMainWindow : {false, true}) {
            SCOPED_TRACE(std::string(c.save) +
                         (fromMainWindow ? " in the main window" : " in the print window"));
            asked.clear();
            answer = dir.filePath(QStringLiteral("sheets/Maren") + QLatin1String(c.suffix));
            QFile::remove(answer);
            command(c.save, fromMainWindow)->trigger();
            ASSERT_EQ(asked.size(), 1);
            // The character's name as the file's name, in the folder of this format's last file
            // (the working directory before the first).
            const QString folder =
                fromMainWindow ? dir.filePath(QStringLiteral("sheets")) : QDir::currentPath();
            EXPECT_EQ(asked[0],
                      QLatin1String(c.format) + ": " + QDir(folder).filePath(name + QLatin1String(c.suffix)));
            QFile written(answer);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readAll().toStdString(), rendered(c.format));
        }

    // Cancelled: nothing written.
    answer.clear();
    asked.clear();
    dialog->saveAs("Text");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sheets"))).entryList(QDir::Files).size(), 2);
}

TEST_F(TextCommandsTest, AFailedSaveNamesTheFileAndRemembersNoFolder)
{
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.save);
        answer = dir.filePath(QStringLiteral("missing/Sheet") + QLatin1String(c.suffix));
        ErrorRecorder errors;
        command(c.save, false)->trigger();
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_NE(errors.messages[0].find(answer.toStdString()), std::string::npos) << errors.messages[0];
        EXPECT_FALSE(QFile::exists(answer));

        asked.clear();
        answer.clear();
        command(c.save, false)->trigger();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(QFileInfo(asked[0].section(QStringLiteral(": "), 1)).absolutePath(), QDir::currentPath());
    }
}

} // namespace
} // namespace folio::test
