// The command line: what it asks for, its PDF and print commands run on several files, and its
// catalog check.
#include "../core/PrintTestSupport.h"
#include "UiTestSupport.h"
#include "app/CommandLine.h"
#include "core/catalog/CatalogReader.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "gui/ExportFormats.h"
#include "gui/printing/QtPrinterService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include <sys/stat.h>

namespace folio::test {
namespace {

// Checks three stages of the command line: parseCommandLine turns the arguments into a CommandLine
// or throws UsageError, runsWithoutWindow answers from the raw arguments, and runCommands or
// checkCatalogs carries out the parsed result. The fixtures run the last stage in a temporary
// folder made the current directory, so that relative names work as for a user, and compare exit
// codes, collected output lines and files on disk. Printing goes to a fake print system put in
// through the printer service factory. The sample character file here is the source of the
// characters copied into that folder.
const QString kSample = QStringLiteral(FOLIO_EXAMPLES_DIR "/Sample.KSF");

Arguments args(std::initializer_list<const char*> list)
{
    return Arguments(list.begin(), list.end());
}

std::string joined(const Arguments& arguments)
{
    // The blank depends on what is already in the result, so the first argument gets none in
    // front: "--pdf", "o.pdf" gives "--pdf o.pdf". The text is used to name a table case in a
    // failure message, where the boundaries between arguments need not be recoverable.
    std::string out;
    for (const std::string& a : arguments)
        out += (out.empty() ? "" : " ") + a;
    return out;
}

TEST(CommandLineParse, WhatEachCommandLineAsksFor)
{
    using Mode = CommandLine::Mode;
    // An empty field in a row is an expectation too: the loop below compares each field, so a
    // value that ends up in the wrong place fails the case. The "--help" row also shows that an
    // unknown option after it raises no usage error.
    const struct {
        Arguments arguments;
        Mode mode;
        std::string output;
        QString printer;
        std::string catalogs;
        Arguments files;
    } cases[] = {
        {{}, Mode::Window, {}, {}, {}, {}},
        {args({"Hero.KSF"}), Mode::Window, {}, {}, {}, args({"Hero.KSF"})},
        {args({"--catalogs", "cat", "Hero.KSF"}), Mode::Window, {}, {}, "cat", args({"Hero.KSF"})},
        {args({"--pdf", "out.pdf", "Hero.KSF"}), Mode::Export, "out.pdf", {}, {}, args({"Hero.KSF"})},
        {args({"--pdf-dir", "pdfs", "a.KSF", "b.KSF"}),
         Mode::ExportDir,
         "pdfs",
         {},
         {},
         args({"a.KSF", "b.KSF"})},
        {args({"--print", "a.KSF", "b.KSF"}), Mode::Print, {}, {}, {}, args({"a.KSF", "b.KSF"})},
        {args({"--printer", "Office", "--print", "a.KSF"}), Mode::Print, {}, "Office", {}, args({"a.KSF"})},
        {args({"--", "--print"}), Mode::Window, {}, {}, {}, args({"--print"})},
        {args({"--help", "--bogus"}), Mode::Help, {}, {}, {}, {}},
        {args({"-h"}), Mode::Help, {}, {}, {}, {}},
        {args({"--version"}), Mode::Version, {}, {}, {}, {}},
        // Values also after "=".
        {args({"--pdf=out.pdf", "--catalogs=cat", "Hero.KSF"}),
         Mode::Export,
         "out.pdf",
         {},
         "cat",
         args({"Hero.KSF"})},
        {args({"--printer=Office", "--print", "a.KSF"}), Mode::Print, {}, "Office", {}, args({"a.KSF"})},
        {args({"--text", "out.txt", "Hero.KSF"}), Mode::Export, "out.txt", {}, {}, args({"Hero.KSF"})},
        {args({"--markdown-dir=md", "a.KSF", "b.KSF"}),
         Mode::ExportDir,
         "md",
         {},
         {},
         args({"a.KSF", "b.KSF"})},
        // The same command twice: the last value counts.
        {args({"--pdf", "one.pdf", "--pdf", "two.pdf", "a.KSF"}),
         Mode::Export,
         "two.pdf",
         {},
         {},
         args({"a.KSF"})},
        // The bytes as given, whatever the locale's encoding: a Latin-1 name.
        {args({"--pdf", "H\xe9ros.pdf", "H\xe9ros.KSF"}),
         Mode::Export,
         "H\xe9ros.pdf",
         {},
         {},
         args({"H\xe9ros.KSF"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const CommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.mode, c.mode);
        EXPECT_EQ(parsed.output, c.output);
        EXPECT_EQ(parsed.printer, c.printer);
        EXPECT_EQ(parsed.catalogs, c.catalogs);
        EXPECT_EQ(parsed.files, c.files);
    }
    // The paper name is taken in either case ("letter" gives Letter), and the option may stand
    // before or after the command it belongs to.
    EXPECT_EQ(parseCommandLine(args({"--paper", "letter", "--pdf", "o.pdf", "a.KSF"})).paper,
              PdfPaper::Letter);
    EXPECT_EQ(parseCommandLine(args({"--pdf-dir", "d", "--paper", "A4", "a.KSF"})).paper, PdfPaper::A4);
    EXPECT_FALSE(parseCommandLine(args({"--print", "a.KSF"})).force);
    EXPECT_TRUE(parseCommandLine(args({"--print", "--force", "a.KSF"})).force);
    // The format is the name under which exportFormats().byName finds the writer, so the spelling
    // here must stay in step with the registered formats.
    EXPECT_EQ(parseCommandLine(args({"--text", "o.txt", "a.KSF"})).format, "Text");
    EXPECT_EQ(parseCommandLine(args({"--markdown", "o.md", "a.KSF"})).format, "Markdown");
}

TEST(CommandLineParse, ACommandLineThatAsksForNothingPossibleIsAUsageError)
{
    const struct {
        Arguments arguments;
        const char* message;
    } cases[] = {
        {args({"--pdf"}), "--pdf needs a value"},
        {args({"--pdf", "out.pdf"}),
         "--pdf writes the sheet of one character file; use --pdf-dir for several"},
        {args({"--pdf", "out.pdf", "a.KSF", "b.KSF"}),
         "--pdf writes the sheet of one character file; use --pdf-dir for several"},
        {args({"--pdf-dir", "pdfs"}), "no character file given"},
        {args({"--print"}), "no character file given"},
        {args({"--printer", "Office", "a.KSF"}), "--printer goes with --print"},
        {args({"--paper", "A4", "a.KSF"}), "--paper goes with --pdf or --pdf-dir"},
        {args({"--paper", "A5", "--pdf", "o.pdf", "a.KSF"}), "--paper is A4 or Letter, not A5"},
        {args({"--pdf", "o.pdf", "--print", "a.KSF"}), "--print cannot be combined with another command"},
        {args({"--catalogs"}), "--catalogs needs a value"},
        {args({"--bogus", "a.KSF"}), "unknown option --bogus"},
        {args({"a.KSF", "b.KSF"}), "the window opens one character file at a time"},
        {args({"--check-catalogs", "cats", "more"}), "--check-catalogs checks the catalogs of one folder"},
        {args({"--catalogs", "cats", "--check-catalogs", "cats"}),
         "--check-catalogs takes a folder or goes with --catalogs, not both"},
        {args({"--check-catalogs", "--print", "a.KSF"}), "--print cannot be combined with another command"},
        {args({"--check-catalogs", "--paper", "A4"}), "--paper goes with --pdf or --pdf-dir"},
        {args({"--force", "a.KSF"}), "--force goes with a command that writes or prints sheets"},
        {args({"--check-catalogs", "--force"}), "--force goes with a command that writes or prints sheets"},
        {args({"--pdf="}), "--pdf needs a value"},
        {args({"--catalogs=", "a.KSF"}), "--catalogs needs a value"},
        {args({"-pdf", "o.pdf", "a.KSF"}), "unknown option -pdf"},
        {args({"--bogus=1", "a.KSF"}), "unknown option --bogus"},
        {args({"--text", "o.txt", "a.KSF", "b.KSF"}),
         "--text writes the sheet of one character file; use --text-dir for several"},
        {args({"--markdown", "o.md"}),
         "--markdown writes the sheet of one character file; use --markdown-dir for several"},
        {args({"--text", "o.txt", "--markdown-dir", "d", "a.KSF"}),
         "--markdown-dir cannot be combined with another command"},
        {args({"--paper", "A4", "--text", "o.txt", "a.KSF"}), "--paper goes with --pdf or --pdf-dir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        // Acceptance has to be recorded as a failure by hand, since a call that returns would
        // otherwise pass unnoticed. An exception of another type is not caught here and ends the
        // test with the remaining cases untried.
        try {
            parseCommandLine(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            // Compares the characters, as EXPECT_EQ on two C strings would compare their
            // addresses.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CommandLineParse, OnlyCommandsThatEndWithoutAWindowRunWithoutADisplay)
{
    // This function gets the arguments before they are parsed, and an empty list means the window.
    // After "--" the text "--pdf" is a file name, so that line needs a window as well.
    EXPECT_FALSE(runsWithoutWindow({}));
    EXPECT_FALSE(runsWithoutWindow(args({"Hero.KSF"})));
    EXPECT_FALSE(runsWithoutWindow(args({"--", "--pdf"})));
    // Each option follows "--catalogs c", so the search has to get past another option and its
    // value. Several of these lines are incomplete, such as "--pdf" with no value, which
    // parseCommandLine refuses; the answer is still true, so the decision does not depend on the
    // line being valid.
    for (const char* option :
         {"--pdf", "--pdf-dir", "--pdf=o.pdf", "--text", "--text-dir", "--markdown", "--markdown-dir=d",
          "--print", "--check-catalogs", "--help", "-h", "--version"})
        EXPECT_TRUE(runsWithoutWindow(args({"--catalogs", "c", option}))) << option;
}

TEST(CommandLineParse, TheCatalogCheckTakesOneFolderOrNone)
{
    using Mode = CommandLine::Mode;
    const CommandLine here = parseCommandLine(args({"--check-catalogs"}));
    EXPECT_EQ(here.mode, Mode::CheckCatalogs);
    // An empty folder is how "none given" is told apart from a named one; checkCatalogs then looks
    // where the program itself finds its catalogs.
    EXPECT_TRUE(here.checked.empty());
    const CommandLine there = parseCommandLine(args({"--check-catalogs", "cats"}));
    EXPECT_EQ(there.checked, "cats");
    // The folder must not also count as a character file, although it stands where file names do.
    EXPECT_TRUE(there.files.empty());
    EXPECT_EQ(parseCommandLine(args({"--catalogs", "cats", "--check-catalogs"})).catalogs, "cats");
}

// The commands run in a folder of their own, which holds the sample character twice.
class Commands : public ::testing::Test {
protected:
    // The copy in "other" has the same base name as the first, which gives two sheets that would
    // both be called Maren.pdf. The old current directory is stored before the change, because
    // TearDown returns to it.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(kSample, dir.filePath(QStringLiteral("Maren.KSF"))));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("other")));
        ASSERT_TRUE(QFile::copy(kSample, dir.filePath(QStringLiteral("other/Maren.KSF"))));
        ASSERT_TRUE(QFile::copy(kSample, dir.filePath(QStringLiteral("Second.KSF"))));
        start = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time QTemporaryDir removes it, and the next test does not start in a folder that is gone.
    void TearDown() override { QDir::setCurrent(start); }

    int run(const Arguments& arguments)
    {
        // Emptied first, so that errorLines() after a call shows that run's messages and none from
        // an earlier one. A UsageError from the parser is not caught here; these tests pass lines
        // that parse.
        err.str({});
        return runCommands(parseCommandLine(arguments), err);
    }
    int check(const Arguments& arguments)
    {
        // Both streams are emptied, since findings go to one and failures of the command itself to
        // the other, and the tests check that each stays empty when it should.
        out.str({});
        err.str({});
        return checkCatalogs(parseCommandLine(arguments), out, err);
    }
    static std::vector<std::string> linesOf(const std::ostringstream& stream)
    {
        std::vector<std::string> lines;
        // Reads from a copy of the text, so the stream itself is not consumed and can be looked at
        // again. A line feed at the end adds no empty last line, and an empty stream gives an
        // empty list, which the comparisons of whole lists rely on.
        std::istringstream in(stream.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        // Truncating matters when a longer file of that name exists, as with the gear catalog that
        // is rewritten as a single record. The bytes are on disk when the method returns, because
        // the QFile closes as it goes out of scope.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    std::vector<std::string> errorLines() const { return linesOf(err); }
    static bool isPdf(const QString& file)
    {
        QFile f(file);
        // The five bytes are the signature a PDF starts with; the size test rejects a file that
        // holds little more than that. A file that cannot be opened counts as no PDF, so a missing
        // sheet fails the same check.
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
    }

    QTemporaryDir dir;
    QString start;
    std::ostringstream out, err;
};

TEST_F(Commands, AFailingFileIsReportedByNameAndTheOthersAreStillWritten)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pdfs")));
    // One failed file is enough for exit code 1, yet the files after it are still tried:
    // Second.KSF comes after the missing one and gets its sheet.
    EXPECT_EQ(run(args({"--pdf-dir", "pdfs", "Maren.KSF", "Missing.KSF", "Second.KSF", "other/Maren.KSF"})),
              1);
    EXPECT_TRUE(isPdf(dir.filePath(QStringLiteral("pdfs/Maren.pdf"))));
    EXPECT_TRUE(isPdf(dir.filePath(QStringLiteral("pdfs/Second.pdf"))));
    // The second file of the same name would overwrite the first one's sheet.
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{
                  "folioforge: Missing.KSF: File not found",
                  "folioforge: other/Maren.KSF: Not written: \"pdfs/Maren.pdf\" holds the sheet of "
                  "another file of that name"}));

    EXPECT_EQ(run(args({"--pdf", "one.pdf", "Second.KSF"})), 0);
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_TRUE(isPdf(dir.filePath(QStringLiteral("one.pdf"))));

    // With a single output file the missing folder is reported under the character file's name and
    // with full paths, although the output was given as a relative one. Compare the folder
    // commands, where the folder itself is the subject of the error.
    EXPECT_EQ(run(args({"--pdf", "nowhere/one.pdf", "Second.KSF"})), 1);
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{
                  "folioforge: Second.KSF: File not found: the folder \"" +
                  dir.filePath(QStringLiteral("nowhere")).toStdString() + "\" does not exist; \"" +
                  dir.filePath(QStringLiteral("nowhere/one.pdf")).toStdString() + "\" was not saved"});
}

TEST_F(Commands, AMissingFolderForTheSheetsIsOneErrorAndNothingIsDone)
{
    EXPECT_EQ(run(args({"--pdf-dir", "nowhere", "Maren.KSF", "Missing.KSF", "Second.KSF"})), 1);
    // Missing.KSF is in the list but gets no line of its own, which shows that the folder is
    // checked before any character file is tried.
    EXPECT_EQ(errorLines(), std::vector<std::string>{"folioforge: nowhere: no such folder"});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
}

TEST_F(Commands, APipeIsNotReplacedByTheSheet)
{
    // The full path is needed because the message names the file that way, while the command gets
    // the relative name.
    const std::string pipe = dir.filePath(QStringLiteral("one.pdf")).toStdString();
    // A plain open for writing on a pipe that nobody reads blocks, so an attempt to write straight
    // into it would show up as a test that hangs.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(run(args({"--pdf", "one.pdf", "Second.KSF"})), 1);
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{"folioforge: Second.KSF: File access denied: \"" + pipe + "\""});
    struct stat st {};
    // lstat looks at the directory entry itself. Had a finished sheet been renamed over the pipe,
    // the entry would now be a regular file.
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A character file cut short in its skills, and one whose name is in Latin-1.
TEST_F(Commands, AFileCutShortIsReportedUnlessForcedAndNamesAreTheBytesGiven)
{
    QFile sample(kSample);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray whole = sample.readAll();
    // Searches from the end, so that the marker found is the closing one. Cutting at the start of
    // the match also drops the line break before END, which leaves the last remaining line without
    // its ending.
    const qsizetype end = whole.lastIndexOf("\r\nEND\r\n");
    ASSERT_GT(end, 0);
    write(QStringLiteral("Cut.KSF"), whole.left(end));
    const std::string incomplete = "folioforge: Cut.KSF: the file looks incomplete: it ends before its last "
                                   "line \"END\" (--force uses it "
                                   "as it is)";
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pdfs")));
    EXPECT_EQ(run(args({"--pdf-dir", "pdfs", "Cut.KSF", "Second.KSF"})), 1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{incomplete});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pdfs/Cut.pdf"))));
    EXPECT_TRUE(isPdf(dir.filePath(QStringLiteral("pdfs/Second.pdf"))));
    // The single-file command has to give the same message as the folder command did, and --force
    // then has to let the same file through.
    EXPECT_EQ(run(args({"--pdf", "cut.pdf", "Cut.KSF"})), 1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{incomplete});
    EXPECT_EQ(run(args({"--pdf", "cut.pdf", "--force", "Cut.KSF"})), 0) << err.str();
    EXPECT_TRUE(isPdf(dir.filePath(QStringLiteral("cut.pdf"))));

    // The byte E9 on its own is not valid UTF-8, so such a name may not survive a trip through
    // QString. It is therefore built and handled as plain bytes with rename and stat. The escape
    // ends before the "r", which is no hexadecimal digit. Second.KSF no longer exists under its
    // old name from here on.
    const std::string latin1 = dir.path().toStdString() + "/H\xe9ros.KSF";
    ASSERT_EQ(std::rename(dir.filePath(QStringLiteral("Second.KSF")).toStdString().c_str(), latin1.c_str()),
              0);
    EXPECT_EQ(run(args({"--pdf", "H\xe9ros.pdf", "H\xe9ros.KSF"})), 0) << err.str();
    struct stat st {};
    // Uses stat in place of isPdf, which takes a QString and could not be given this name
    // reliably.
    EXPECT_EQ(::stat((dir.path().toStdString() + "/H\xe9ros.pdf").c_str(), &st), 0);
}

TEST_F(Commands, AFileThatIsNotACharacterFileIsReportedUnlessForced)
{
    write(QStringLiteral("notes.KSF"), "Buy more rope.\r\nAsk about the Ironstrider.\r\n");
    // A different message from the one for a cut file: that one starts as a character file and
    // lacks its last line, this one is not recognised at all.
    const std::string notCharacter = "folioforge: notes.KSF: not a character file (--force uses it as it is)";
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pdfs")));
    const struct {
        Arguments arguments;
        const char* written; // the file that must not be there
    } refused[] = {
        {args({"--pdf", "notes.pdf", "notes.KSF"}), "notes.pdf"},
        {args({"--pdf-dir", "pdfs", "notes.KSF"}), "pdfs/notes.pdf"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(joined(c.arguments));
        // Both ways of naming the output are tried, since each has to refuse before it creates its
        // file.
        EXPECT_EQ(run(c.arguments), 1);
        EXPECT_EQ(errorLines(), std::vector<std::string>{notCharacter});
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(c.written))));
    }
    EXPECT_EQ(run(args({"--force", "--pdf", "notes.pdf", "notes.KSF"})), 0) << err.str();
    EXPECT_TRUE(isPdf(dir.filePath(QStringLiteral("notes.pdf"))));
}

TEST_F(Commands, TheCharacterIsWrittenAsTextOrMarkdownLikeThePdf)
{
    CharacterDocument document;
    const std::string sample = QFile::encodeName(kSample).toStdString();
    // The expected text is rendered from a sheet loaded directly from the sample. Maren.KSF and
    // Second.KSF are both copies of it, so one sheet serves for the output of either.
    document.load(sample, document.readFile(sample), CharacterDocument::LoadMode::Replace);
    const auto contentOf = [this](const char* name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(missing)");
    };
    // The text and Markdown cases share this folder; the sheets of Maren.KSF do not collide there
    // because their names end in .txt and .md.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    const struct {
        Arguments arguments;
        const char* written;
        const char* format;
    } cases[] = {
        {args({"--text", "maren.txt", "Maren.KSF"}), "maren.txt", "Text"},
        {args({"--markdown=maren.md", "Maren.KSF"}), "maren.md", "Markdown"},
        {args({"--text-dir", "shared", "Maren.KSF", "Second.KSF"}), "shared/Second.txt", "Text"},
        {args({"--markdown-dir", "shared", "Maren.KSF"}), "shared/Maren.md", "Markdown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        EXPECT_EQ(run(c.arguments), 0) << err.str();
        EXPECT_EQ(contentOf(c.written), exportFormats().byName(c.format)->render(document.sheet(), {}));
    }
}

// A character file larger than the limit is refused with its size, before anything is written.
TEST_F(Commands, ACharacterFileLargerThanTheLimitIsRefusedWithItsSize)
{
    ASSERT_TRUE(QFile::copy(kSample, dir.filePath(QStringLiteral("Huge.KSF"))));
    // One byte over the limit, the smallest size that must be refused: 16 MiB is 16777216 bytes,
    // and the message reports 16777217. The start of the file is still a good character, so the
    // size alone is the reason for the refusal.
    ASSERT_TRUE(QFile::resize(dir.filePath(QStringLiteral("Huge.KSF")), qint64(kMaxCharacterBytes) + 1));
    EXPECT_EQ(run(args({"--pdf", "huge.pdf", "Huge.KSF"})), 1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{
                                "folioforge: Huge.KSF: The character file " +
                                dir.filePath(QStringLiteral("Huge.KSF")).toStdString() +
                                " holds 16777217 bytes, more than a character file may hold (16 MiB)"});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("huge.pdf"))));
}

TEST_F(Commands, TheCatalogFolderIsSetAndTheNamesKeepTheirMeaning)
{
    EXPECT_EQ(run(args({"--catalogs", "other", "--pdf", "one.pdf", "Second.KSF"})), 0) << err.str();
    EXPECT_EQ(catalogFolder(), dir.filePath(QStringLiteral("other")).toStdString());
    // Setting the catalog folder must not change the current directory, or the relative names
    // "Second.KSF" and "one.pdf" would be looked for inside "other".
    EXPECT_EQ(QDir::current(), QDir(dir.path()));
    EXPECT_TRUE(isPdf(dir.filePath(QStringLiteral("one.pdf"))));
    // Without the option, the catalog folder is the folder started in.
    EXPECT_EQ(run(args({"--pdf", "one.pdf", "Second.KSF"})), 0) << err.str();
    // The folder set by the run before must not linger. The canonical path is compared because the
    // temporary folder may be reached through a symbolic link, which the path of the folder
    // started in has resolved.
    EXPECT_EQ(catalogFolder(), QDir(dir.path()).canonicalPath().toStdString());

    QDir::setCurrent(dir.path());
    EXPECT_EQ(run(args({"--catalogs", "missing", "--pdf", "two.pdf", "Second.KSF"})), 1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{"folioforge: missing: no such folder"});
    // The character file is fine here, so the missing catalog folder alone has to stop the command
    // before it writes.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("two.pdf"))));
}

TEST_F(Commands, TheWindowOpensTheNamedCharacterOrSaysWhichFileItCouldNotRead)
{
    CharacterDocument document;
    // The reference is taken before anything is loaded and read afterwards, so loading has to fill
    // the document's own sheet in place.
    Sheet& sheet = document.sheet();
    ErrorRecorder errors;
    openCharacterFile(document, "Missing.KSF", dir.path().toStdString());
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Missing.KSF: File not found"});
    // A failed load leaves the sheet as a new one has it.
    EXPECT_EQ(sheet.characterName, Sheet().characterName);

    // Moves away from the character's folder, so that "Second.KSF" can be found through the folder
    // passed as the last argument and not by way of the current directory.
    QDir::setCurrent(QDir::tempPath());
    openCharacterFile(document, "Second.KSF", dir.path().toStdString());
    // The recorder still holds the message from the missing file; a count of one means that the
    // second load added none.
    EXPECT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(sheet.characterName, "Maren Kolv");
    // The rules that follow the loaded priorities ran, as after the Load dialog.
    EXPECT_EQ(sheet.race, raceForPriority(sheet.racePriority.value()));
    // Guards the check before it: if the sample's race were the same as a new sheet's, the
    // comparison could hold without the rules having run.
    EXPECT_NE(sheet.race, Sheet().race) << "the sample character no longer shows whether the rules ran";
}

// The folder "cats" holds the sample catalogs, with the cost line "18" of the rope (line 10) left
// out of the gear catalog.
TEST_F(Commands, TheCatalogCheckPrintsEachFindingByFileAndLineAndExitsWithOneOnAnError)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cats")));
    for (const char* name : {"Advan.dat", "gear.Dat", "Weapon.Dat", "Skills.Dat"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(FOLIO_EXAMPLES_DIR "/") + QLatin1String(name),
                                dir.filePath(QStringLiteral("cats/") + QLatin1String(name))));
    QFile gear(dir.filePath(QStringLiteral("cats/gear.Dat")));
    ASSERT_TRUE(gear.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = gear.readAll().split('\n');
    gear.close();
    ASSERT_EQ(lines[9], "18\r");
    lines.removeAt(9);
    write(QStringLiteral("cats/gear.Dat"), lines.join('\n'));
    const std::string missing =
        "gear.Dat:10: error: a line seems to be missing between lines 9 and 10: the records after it are "
        "read one line off";

    // The folder given: its catalogs alone, named by their path in it as given; the folders the
    // program looks in stay as they were.
    const std::string catalogs = catalogFolder();
    // The prefix "cats/" in the finding is the folder as typed, not its full path, and the summary
    // counts the catalogs without findings too.
    EXPECT_EQ(check(args({"--check-catalogs", "cats"})), 1);
    EXPECT_EQ(linesOf(out),
              (std::vector<std::string>{"cats/" + missing, "4 catalogs checked: 1 error, 0 warnings"}));
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_EQ(QDir::current(), QDir(dir.path()));
    EXPECT_EQ(catalogFolder(), catalogs);

    // No folder given: where the program finds them, here in the catalog folder of --catalogs.
    EXPECT_EQ(check(args({"--catalogs", "cats", "--check-catalogs"})), 1);
    // Found through the catalog folder, the file is named by its full path, because --catalogs
    // stores the folder that way even when it is given as a relative one.
    EXPECT_EQ(linesOf(out).front(), dir.filePath(QStringLiteral("cats/")).toStdString() + missing);

    // Warnings alone exit with 0; a message's Windows-1252 text comes out in UTF-8.
    write(QStringLiteral("cats/gear.Dat"),
          "Owl Eyes and the Sight of the Night Hunters \r\n8\r\n1/A\r\nSees well.\r\n");
    // The slash at the end of the folder must not be doubled in the path printed. The long name is
    // cut after 39 characters, at "Hun", and the mark of omission that follows is one byte in
    // Windows-1252 but three in UTF-8.
    EXPECT_EQ(check(args({"--check-catalogs", "cats/"})), 0);
    EXPECT_EQ(linesOf(out), (std::vector<std::string>{
                                "cats/gear.Dat:1: warning: the name \"Owl Eyes and the Sight of the Night "
                                "Hun\xe2\x80\xa6\" ends with a blank, which is part of the name",
                                "4 catalogs checked: 0 errors, 1 warning"}));

    // A catalog found nowhere is an error of its own, with the reader's message.
    EXPECT_EQ(check(args({"--check-catalogs"})), 1);
    const auto found = linesOf(out);
    // Four catalogs with one error each and the summary line. The "cats" folder set by an earlier
    // check no longer counts, or the catalogs would have been found.
    ASSERT_EQ(found.size(), 5u) << out.str();
    // Compares the beginning alone, since the folders listed after it depend on where the test
    // runs.
    EXPECT_EQ(found[1].rfind("gear.Dat: error: File not found: \"gear.Dat\" (looked in ", 0), 0u) << found[1];
    EXPECT_EQ(found[4], "4 catalogs checked: 4 errors, 0 warnings");

    EXPECT_EQ(check(args({"--check-catalogs", "nowhere"})), 1);
    // A folder that does not exist is a failure of the command, not a finding: it goes to the
    // error stream, and no summary is printed.
    EXPECT_TRUE(out.str().empty()) << out.str();
    EXPECT_EQ(errorLines(), std::vector<std::string>{"folioforge: nowhere: no such folder"});
}

// Printing on made-up printers.
class PrintCommand : public Commands {
protected:
    void SetUp() override
    {
        // The base class goes first, as it makes the folder and the character files the print
        // commands read.
        Commands::SetUp();
        system.printers = {{"Office Laser", {300, 300}}, {"Wide Plotter", {600, 300}}};
        // Points at "Wide Plotter", the second printer, so that a command which simply took the
        // first one would be noticed.
        system.defaultIndex = 1;
        // Each service made is new but works on the one system held by the fixture, so the jobs
        // can still be examined after the command has dropped its service. The factory refers to
        // this fixture and must be taken out before the fixture goes.
        previous = setPrinterServiceFactory([this] { return std::make_unique<FakePrinterService>(system); });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the system the factory refers to still
        // exists.
        setPrinterServiceFactory(std::move(previous));
        Commands::TearDown();
    }

    FakePrintSystem system;
    PrinterServiceFactory previous;
};

TEST_F(PrintCommand, EachFileIsOneJobOnTheDefaultOrTheNamedPrinterAtItsResolution)
{
    EXPECT_EQ(run(args({"--print", "Maren.KSF", "Missing.KSF", "Second.KSF"})), 1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{"folioforge: Missing.KSF: File not found"});
    // Two jobs for three names: the missing file starts none, and the file after it is still
    // printed.
    ASSERT_EQ(system.jobs.size(), 2u);
    for (const auto& job : system.jobs) {
        EXPECT_EQ(job->printer, 1);
        EXPECT_TRUE(job->ended);
        // The name box (40, 30, 523, 50) at 600 x 300 dots per inch.
        EXPECT_TRUE(job->page.hasRect(SheetRect{333, 125, 4358, 208}));
    }

    // Jobs pile up over the runs, so they are cleared to make index 0 the job of the next one.
    system.jobs.clear();
    EXPECT_EQ(run(args({"--print", "--printer", "Office Laser", "Second.KSF"})), 0) << err.str();
    ASSERT_EQ(system.jobs.size(), 1u);
    EXPECT_EQ(system.jobs[0]->printer, 0);
    // The same name box at 300 dots per inch both ways. Its units are 72 to the inch and fractions
    // are dropped: 40 * 300 / 72 = 166.67 gives 166, and 523 * 300 / 72 = 2179.17 gives 2179. The
    // vertical values equal those of the other printer, which also has 300 dots per inch in that
    // direction.
    EXPECT_TRUE(system.jobs[0]->page.hasRect(SheetRect{166, 125, 2179, 208}));
}

TEST_F(PrintCommand, AMissingPrinterOrARefusedJobIsReportedForEveryFile)
{
    // Unlike a missing output folder, which is one error for the whole command, an unknown printer
    // is reported once for each character file.
    EXPECT_EQ(run(args({"--print", "--printer", "Attic", "Maren.KSF", "Second.KSF"})), 1);
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{"folioforge: Maren.KSF: There is no printer \"Attic\"",
                                        "folioforge: Second.KSF: There is no printer \"Attic\""}));

    // No printer is named in the next run, so it is the default one that refuses the job, and the
    // message has to say which printer that was.
    system.notAccepting = {"Wide Plotter"};
    EXPECT_EQ(run(args({"--print", "Second.KSF"})), 1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{
                                "folioforge: Second.KSF: Printer \"Wide Plotter\" is not accepting jobs"});

    // The default index still says 1 while the list is empty; the command has to report that there
    // is no printer and not reach for that entry.
    system.printers.clear();
    EXPECT_EQ(run(args({"--print", "Second.KSF"})), 1);
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{"folioforge: Second.KSF: There is no printer installed"});
    // Covers all the runs above, as nothing was cleared in between: a refusal must not leave a
    // started job behind.
    EXPECT_TRUE(system.jobs.empty());
}

} // namespace
} // namespace folio::test
