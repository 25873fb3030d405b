// The sheet as a PDF file, read back with a PDF text extractor: the sample character's sheet, the
// page's origin on printers with different unprintable borders, and the print dialog's "PDF...".
#include "../core/PrintTestSupport.h"
#include "PdfTestSupport.h"
#include "UiTestSupport.h"
#include "app/CommandLine.h"
#include "core/base/Errors.h"
#include "core/persistence/CharacterDocument.h"
#include "core/printing/SheetLayout.h"
#include "core/sheet/Sheet.h"
#include "gui/base/Cp1252.h"
#include "gui/base/Settings.h"
#include "gui/printing/PainterSurface.h"
#include "gui/printing/PdfExport.h"
#include "gui/printing/PrintDialog.h"
#include "gui/printing/QtPrinterService.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace folio::test {
namespace {

const QString kSample = QStringLiteral(FOLIO_EXAMPLES_DIR "/Sample.KSF");
// The sample character's name, in its first name box.
const std::string kName = "Maren";

// A character of "Courier New" and of its metric-compatible stand-ins is 0.6 em wide.
constexpr double kEm = 0.6;

struct LayoutWord {
    std::string text;    // UTF-8, as the extractor gives it
    double x = 0, y = 0; // top-left corner, in points from the printable corner
};

std::string describe(const LayoutWord& w)
{
    std::ostringstream s;
    s << '"' << w.text << "\" at (" << w.x << ", " << w.y << ")";
    return s.str();
}

// The layout's texts as the printer rendering draws them on a page of `dpi` dots per inch, split
// into words at blanks as a text extractor splits them.
std::vector<LayoutWord> layoutWords(const Sheet& sheet, int dpi)
{
    FakePrintSystem system;
    system.printers = {{"Page", {dpi, dpi}}};
    FakePrinterService service(system);
    const std::string resolution = std::to_string(dpi);
    PrinterSheet(
        sheet, service, [&] { return resolution; }, [&] { return resolution; })
        .buildSheet();
    const double point = 72.0 / dpi;
    std::vector<LayoutWord> out;
    for (const Op& op : system.jobs.front()->page.of(Op::Text)) {
        const std::string& t = op.text;
        for (std::size_t i = t.find_first_not_of(' '); i != std::string::npos;
             i = t.find_first_not_of(' ', i)) {
            const std::size_t end = std::min(t.find(' ', i), t.size());
            out.push_back({fromCp1252(t.substr(i, end - i)).toStdString(),
                           op.x * point + static_cast<double>(i) * kEm * op.fontSize, op.y * point});
            i = end;
        }
    }
    return out;
}

// Every word of the layout stands on the page as written, its top-left corner within half a point
// of the layout's, shifted by `origin`; and the page holds no other word.
void expectLayoutOnPage(const std::vector<LayoutWord>& layout, std::vector<PdfWord> page, double origin = 0)
{
    constexpr double kTolerance = 0.5;
    for (const LayoutWord& w : layout) {
        const auto found = std::find_if(page.begin(), page.end(), [&](const PdfWord& p) {
            return p.text == w.text && std::abs(p.xMin - origin - w.x) <= kTolerance &&
                   std::abs(p.yMin - origin - w.y) <= kTolerance;
        });
        if (found == page.end()) {
            ADD_FAILURE() << describe(w) << " is not on the page";
            continue;
        }
        page.erase(found);
    }
    for (const PdfWord& p : page)
        ADD_FAILURE() << "\"" << p.text << "\" at (" << p.xMin << ", " << p.yMin << ") is not in the layout";
}

class SamplePdf : public ::testing::TestWithParam<PdfPaper> {
protected:
    QTemporaryDir dir;
};

TEST_P(SamplePdf, EveryTextOfTheLayoutIsOnThePageAtItsPlaceAsWritten)
{
    CharacterDocument document;
    Sheet& sheet = document.sheet();
    loadCharacterFile(document, kSample);
    ASSERT_EQ(sheet.characterName.rfind(kName, 0), 0u) << "the sample character changed";
    const QString file = dir.filePath(QStringLiteral("Sample.pdf"));
    PdfExport().write(sheet, file.toStdString(), {.paper = GetParam()});

    const std::vector<PdfWord> words = pdfWords(file);
    ASSERT_GT(words.size(), 100u);
    expectLayoutOnPage(layoutWords(sheet, kPdfResolution), words);

    EXPECT_EQ(pdfInfo(file, QStringLiteral("Title")).toStdString(), sheet.characterName);
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Pages")), "1");
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Page size")),
              GetParam() == PdfPaper::A4 ? "595 x 842 pts (A4)" : "612 x 792 pts (letter)");
    // Every font is embedded and maps its glyphs back to characters (searchable, copyable text).
    const QStringList fonts =
        popplerOutput(QStringLiteral("pdffonts"), {file}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    static const QRegularExpression flags(
        QStringLiteral("(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"));
    for (const QString& font : fonts) {
        const QRegularExpressionMatch m = flags.match(font);
        ASSERT_TRUE(m.hasMatch()) << font.toStdString();
        EXPECT_EQ(m.captured(1), "yes") << "not embedded: " << font.toStdString();
        EXPECT_EQ(m.captured(3), "yes") << "no character map: " << font.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, SamplePdf, ::testing::Values(PdfPaper::A4, PdfPaper::Letter));

// The message of the error that writing the sample's sheet as `file` throws, or "no error".
std::string pdfWriteError(const QString& file)
{
    CharacterDocument document;
    loadCharacterFile(document, kSample);
    try {
        PdfExport().write(document.sheet(), file.toStdString(), {});
    } catch (const FileError& e) {
        return e.what();
    }
    return "no error";
}

TEST(SheetPdf, AFileThatCannotBeWrittenIsReportedByNameAndAnOldOneIsKept)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("nowhere/Sheet.pdf"));
    const std::string message = pdfWriteError(missingFolder);
    EXPECT_NE(message.find("\"" + missingFolder.toStdString() + "\""), std::string::npos) << message;

    // A file protected against writing keeps its content and is named.
    const QString old = dir.filePath(QStringLiteral("Old.pdf"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(old, QFile::ReadOwner);
    if (QFile(old).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "file permissions do not hold for this user";
    const std::string refused = pdfWriteError(old);
    EXPECT_NE(refused.find("\"" + old.toStdString() + "\""), std::string::npos) << refused;
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old");
    }

    // In a folder that takes no new files, a writable file is written over in place, as a
    // character file is, and holds the whole sheet.
    QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(pdfWriteError(old), "no error");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile written(old);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(5), "%PDF-");
    EXPECT_TRUE(written.readAll().contains("%%EOF"));
}

TEST(SheetPdf, APipeOrAnotherUsersLinkInASharedFolderIsNotWrittenThrough)
{
    QTemporaryDir dir;
    const std::string pipe = dir.filePath(QStringLiteral("Sheet.pdf")).toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(pdfWriteError(QString::fromStdString(pipe)), "File access denied: \"" + pipe + "\"");
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // Another user plants a link to the player's character in a shared sticky folder.
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "acting as another user needs root and setpriv";
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    const std::string shared = dir.filePath(QStringLiteral("shared")).toStdString();
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string precious = dir.filePath(QStringLiteral("precious.KSF")).toStdString();
    ASSERT_TRUE(QFile::copy(kSample, QString::fromStdString(precious)));
    const std::string link = shared + "/Maren Kolv.pdf";
    ASSERT_EQ(std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups ln -s '" + precious + "' '" +
                           link + "'")
                              .c_str()),
              0);
    EXPECT_EQ(pdfWriteError(QString::fromStdString(link)),
              "File access denied: " + link +
                  " is another user's link in a shared folder and was not followed.");
    QFile original(kSample), kept(QString::fromStdString(precious));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original.readAll());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
}

// A print job on a QPrinter as the platform's service runs one.
class QPrinterService : public PrinterService {
public:
    explicit QPrinterService(QPrinter& printer) : printer_(printer) {}
    std::vector<std::string> printerNames() override { return {"Made up"}; }
    void select(int) override {}
    Resolution resolution() override { return {printer_.resolution(), printer_.resolution()}; }
    DrawingSurface& beginDoc() override
    {
        painter_.emplace(&printer_);
        surface_.emplace(*painter_);
        return *surface_;
    }
    void endDoc() override
    {
        surface_.reset();
        painter_.reset();
    }

private:
    QPrinter& printer_;
    std::optional<QPainter> painter_;
    std::optional<PainterSurface> surface_;
};

// Made-up printers of 720 dots per inch whose unprintable borders are 0, 5 and 14 points, each
// writing its job as a PDF file, set up as the platform's service sets up a printer: the sheet
// starts at the corner of the printable area, not at the toolkit's own page margins. (At 720 dpi
// both font sizes fall on whole dots, so the texts stand exactly where the layout puts them.)
class PrintableCorner : public ::testing::TestWithParam<double> {};

TEST_P(PrintableCorner, TheSheetStartsAtTheCornerOfThePrintableArea)
{
    const double border = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(720);
    const QMarginsF borders(border, border, border, border);
    // The toolkit's start: margins of 10 points, whatever the printer reaches.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Point, borders));
    ASSERT_EQ(printer.pageLayout().minimumMargins(), borders);

    usePrintableArea(printer);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Point), borders);
    EXPECT_FALSE(printer.fullPage());

    CharacterDocument document;
    Sheet& sheet = document.sheet();
    loadCharacterFile(document, kSample);
    QPrinterService service(printer);
    const std::string dpi = std::to_string(printer.resolution());
    PrinterSheet(
        sheet, service, [&] { return dpi; }, [&] { return dpi; })
        .buildSheet();

    const std::vector<PdfWord> words = pdfWords(file);
    const auto name =
        std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == kName; });
    ASSERT_NE(name, words.end());
    // The name box's text point is (41, 31).
    EXPECT_NEAR(name->xMin, 41 + border, 0.5);
    EXPECT_NEAR(name->yMin, 31 + border, 0.5);
    expectLayoutOnPage(layoutWords(sheet, printer.resolution()), words, border);
}

INSTANTIATE_TEST_SUITE_P(Borders, PrintableCorner, ::testing::Values(0.0, 5.0, 14.0));

TEST(PdfPaperDefault, FollowsTheLocale)
{
    const QLocale before;
    const struct {
        const char* locale;
        PdfPaper paper;
    } cases[] = {{"en_US", PdfPaper::Letter}, {"en_GB", PdfPaper::A4}, {"de_DE", PdfPaper::A4}};
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(defaultPdfPaper(), c.paper) << c.locale;
    }
    QLocale::setDefault(before);
}

// The print dialog's "PDF..." button, with the save-file dialog answered by the test.
class PdfButtonTest : public ProgramTest {
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Folioforge"));
        QCoreApplication::setApplicationName(QStringLiteral("Folioforge tests"));
        clearSettings();
        ProgramTest::SetUp();
        dialog = windows->printDialog.get();
        dialog->chooseExportFile = [this](QWidget*, const SheetExport&, const QString& suggested) {
            suggestions.push_back(suggested);
            return answer;
        };
        loadCharacterFile(windows->document, kSample);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        clearSettings();
    }

    PrintDialog* dialog = nullptr;
    QTemporaryDir dir;
    QString answer;
    QStringList suggestions;
};

TEST_F(PdfButtonTest, WritesTheSheetWhereChosenAndOffersThatFolderNextTime)
{
    EXPECT_EQ(dialog->ComboBox1->currentText(), defaultPdfPaper() == PdfPaper::A4 ? "A4" : "Letter");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sheets")));
    answer = dir.filePath(QStringLiteral("sheets/Maren.pdf"));
    dialog->ComboBox1->setCurrentText(QStringLiteral("Letter"));
    dialog->Button6->click();

    ASSERT_EQ(suggestions.size(), 1);
    // The first time: the working directory, and the character's name as the file's name.
    EXPECT_EQ(suggestions[0], QDir::current().filePath(fromCp1252(windows->sheet.characterName) + ".pdf"));
    EXPECT_EQ(pdfInfo(answer, QStringLiteral("Page size")), "612 x 792 pts (letter)");
    EXPECT_EQ(pdfInfo(answer, QStringLiteral("Title")).toStdString(), windows->sheet.characterName);

    // Cancelled: nothing written, and the folder of the last PDF is offered again.
    answer.clear();
    dialog->Button6->click();
    ASSERT_EQ(suggestions.size(), 2);
    EXPECT_EQ(QFileInfo(suggestions[1]).absolutePath(), dir.filePath(QStringLiteral("sheets")));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sheets"))).entryList(QDir::Files).size(), 1);
}

TEST_F(PdfButtonTest, ANameWithoutAFileNameAndAFolderThatIsMissing)
{
    // Characters that file names cannot hold become "_"; no name at all gives "Character.pdf".
    windows->sheet.characterName = "A/B: \"C\"";
    answer.clear();
    dialog->Button6->click();
    windows->sheet.characterName = "";
    dialog->Button6->click();
    ASSERT_EQ(suggestions.size(), 2);
    EXPECT_EQ(QFileInfo(suggestions[0]).fileName(), "A_B_ _C_.pdf");
    EXPECT_EQ(QFileInfo(suggestions[1]).fileName(), "Character.pdf");

    answer = dir.filePath(QStringLiteral("missing/Sheet.pdf"));
    ErrorRecorder errors;
    dialog->Button6->click();
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find(answer.toStdString()), std::string::npos) << errors.messages[0];
    // The folder where nothing was written is not offered next time.
    answer.clear();
    dialog->Button6->click();
    ASSERT_EQ(suggestions.size(), 4);
    EXPECT_EQ(QFileInfo(suggestions[3]).absolutePath(), QDir::currentPath());
}

} // namespace
} // namespace folio::test
