/*
 * Turns the program's arguments into a checked CommandLine and carries out the commands that need
 * no window. parseCommandLine settles one mode, refuses combinations that make no sense by
 * throwing UsageError, and leaves file names as the bytes given. runCommands and checkCatalogs
 * then act on the result: they note the working directory first, resolve relative names against
 * it, and return an exit status. Where the catalogs are looked for is state of the whole process,
 * so it is set before a character is loaded or a catalog checked. openCharacterFile serves the
 * window instead, asking the user where runCommands would refuse a file.
 */
#include "app/CommandLine.h"

#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/base/Text.h"
#include "core/catalog/CatalogCheck.h"
#include "core/catalog/CatalogReader.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "core/persistence/FileDialogs.h"
#include "core/printing/SheetLayout.h"
#include "core/sheet/Sheet.h"
#include "gui/ExportFormats.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Questions.h"
#include "gui/persistence/RecentCharacters.h"
#include "gui/persistence/RecoveryKeeper.h"
#include "gui/printing/QtPrinterService.h"

#include <QCommandLineParser>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>

#include <unistd.h>

namespace folio {

namespace {

// Used for text that goes to the error stream, in the encoding of the user's system; characters
// that encoding lacks are replaced.
std::string local(const QString& s)
{
    return s.toLocal8Bit().toStdString();
}

// `path` taken against the folder `start` (the working directory when empty).
std::string against(const std::string& start, const std::string& path)
{
    // With start "/home/u", "Hero.KSF" becomes "/home/u/Hero.KSF" and "/tmp/Hero.KSF" stays as it
    // is. The parts are only joined: ".." and doubled slashes remain.
    return start.empty() || path.starts_with('/') ? path : start + "/" + path;
}

bool isFolder(const std::string& path)
{
    std::error_code error;
    // The overload with an error code does not throw for a path that is missing or cannot be
    // examined; the answer is then false, which the callers report as "no such folder".
    return std::filesystem::is_directory(path, error);
}

// Why the content of a character file is not used without --force, or nothing.
std::optional<std::string> doubtAbout(const std::string& bytes)
{
    // The kind of file is judged first, so a file of another sort is not reported as a character
    // file that lost its end.
    if (!looksLikeCharacterFile(bytes))
        return "not a character file (--force uses it as it is)";
    if (characterFileCutShort(bytes))
        return "the file looks incomplete: it ends before its last line \"END\" (--force uses it as it is)";
    return std::nullopt;
}

// The export commands, one per format of exportFormats() that the command line offers: `file`
// writes the sheet of one character file as the file given, `folder` one file per character file
// into the folder given, named after the character file with the format's suffix.
struct ExportCommand {
    const char* format; // the format's name
    const char* file;   // its option for one file, without "--"
    const char* folder; // its option for a folder
};

// The first column must match a name that exportFormats() knows, since runCommands looks the
// format up by it. parseCommandLine also compares it with "PDF" to decide whether --paper is
// allowed.
const ExportCommand kExportCommands[] = {
    {"PDF", "pdf", "pdf-dir"},
    {"Text", "text", "text-dir"},
    {"Markdown", "markdown", "markdown-dir"},
};

// The export command whose option for one file or for a folder is `name`, or nullptr.
const ExportCommand* exportCommand(std::string_view name)
{
    // The result points into the table itself, so two options belong to the same format exactly
    // when their pointers are equal; parseCommandLine relies on this.
    for (const ExportCommand& command : kExportCommands)
        if (name == command.file || name == command.folder)
            return &command;
    return nullptr;
}

// The options of the program, by their long names; the parser takes them as "--name value" or
// "--name=value".
struct Option {
    const char* name;
    const char* valueName; // nullptr: a switch
};

// Help is absent because it also has the short form -h and is added to the parser on its own; the
// export options come from kExportCommands. An entry here only makes the parser accept the option:
// its effect is coded in parseCommandLine, and one that runs without a window must also be listed
// in runsWithoutWindow.
const Option kOptions[] = {
    {"print", nullptr},     {"check-catalogs", nullptr}, {"printer", "NAME"},  {"catalogs", "DIR"},
    {"paper", "A4|Letter"}, {"force", nullptr},          {"version", nullptr},
};

// Whether the argument `a` gives the option `name` ("--name" or "--name=value").
bool givesOption(std::string_view a, std::string_view name)
{
    // The character after the name decides: for the name "pdf", "--pdf" and "--pdf=x" match, while
    // "--pdf-dir" has '-' at index 5 and does not. That index exists whenever it is read, because
    // the name has matched in full and the argument is longer.
    return a.starts_with("--") && a.substr(2, name.size()) == name &&
           (a.size() == name.size() + 2 || a[name.size() + 2] == '=');
}

// Prints the sheet on the named printer, or on the default printer when the name is empty.
void printSheet(Sheet& sheet, const QString& printerName)
{
    const std::unique_ptr<PrinterService> service = makePrinterService();
    const std::vector<std::string> names = service->printerNames();
    // Checked before the name is looked up, so that a system without printers gets this message
    // even when --printer was given.
    if (names.empty())
        throw PrinterError("There is no printer installed");
    // An index of -1 stands for the default printer and is what select() receives when no name was
    // given.
    int index = -1;
    if (!printerName.isEmpty()) {
        // The service lists its names in Windows-1252, so the wanted name is converted before
        // comparing. The match is exact, including upper and lower case.
        const auto found = std::find(names.begin(), names.end(), toCp1252(printerName));
        if (found == names.end())
            throw PrinterError("There is no printer \"" + toCp1252(printerName) + "\"");
        index = static_cast<int>(found - names.begin());
    }
    // The printer has to be selected before its resolution is asked for, as the layout below is
    // built with the numbers of that printer.
    service->select(index);
    const Resolution r = service->resolution();
    sheet.printerChoice = toText(index);
    // Both functions hold their own copy of the resolution, so the layout works with one fixed
    // pair of values from beginning to end.
    PrinterSheet(
        sheet, *service, [r] { return toText(r.horizontal); }, [r] { return toText(r.vertical); })
        .buildSheet();
}

} // namespace

// Looks at the raw arguments without the parser, so it gives an answer, and throws no UsageError,
// even for a command line that parseCommandLine will refuse.
bool runsWithoutWindow(const Arguments& arguments)
{
    for (const std::string& a : arguments) {
        // What follows "--" is a file name: "-- --print" opens the window with a file called
        // "--print".
        if (a == "--")
            return false;
        if (a == "-h")
            return true;
        for (const char* name : {"print", "check-catalogs", "help", "version"})
            if (givesOption(a, name))
                return true;
        for (const ExportCommand& command : kExportCommands)
            if (givesOption(a, command.file) || givesOption(a, command.folder))
                return true;
    }
    return false;
}

CommandLine parseCommandLine(const Arguments& arguments)
{
    // Each byte of an argument as one character (Latin-1): the parser sees the options as given,
    // and every value comes back as its very bytes, whatever the locale's encoding.
    QStringList given{QStringLiteral("folioforge")};
    // The list already holds a program name, because parse() takes its first entry for that and
    // skips it.
    for (const std::string& a : arguments)
        given << QString::fromLatin1(a.data(), static_cast<qsizetype>(a.size()));
    // Undoes the Latin-1 step above. Each character is at most 0xFF, so no byte is lost, and a
    // file name that is not valid UTF-8 survives.
    const auto bytes = [](const QString& s) { return s.toLatin1().toStdString(); };

    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    for (const Option& o : kOptions)
        parser.addOption(o.valueName ? QCommandLineOption(QString::fromLatin1(o.name), QString(),
                                                          QString::fromLatin1(o.valueName))
                                     : QCommandLineOption(QString::fromLatin1(o.name)));
    for (const ExportCommand& command : kExportCommands) {
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(command.file), QString(), QStringLiteral("OUT")));
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(command.folder), QString(), QStringLiteral("DIR")));
    }

    CommandLine c;
    // Help answers whatever else is given before "--".
    for (const std::string& a : arguments) {
        if (a == "--")
            break;
        if (a == "-h" || givesOption(a, "help")) {
            c.mode = CommandLine::Mode::Help;
            return c;
        }
    }
    // Parsing fails for an unknown option as well as for a value that is missing; the two cases
    // are told apart below to give a message of our own.
    if (!parser.parse(given)) {
        // The parser's own list is not used for the message, since it splits a word after a single
        // dash into letters: "-pdf" would be reported as "p", "d" and "f".
        if (!parser.unknownOptionNames().isEmpty()) {
            // Named as it was given: the first argument before "--" that is no option of ours.
            std::set<std::string> known{"-h", "--help"};
            for (const Option& o : kOptions)
                known.insert("--" + std::string(o.name));
            for (const ExportCommand& command : kExportCommands)
                known.insert({"--" + std::string(command.file), "--" + std::string(command.folder)});
            for (const std::string& a : arguments) {
                if (a == "--")
                    break;
                // Cuts off a joined value, so "--colour=red" is reported as "--colour". Without a
                // '=' the whole argument is kept.
                const std::string name = a.substr(0, a.find('='));
                // A lone "-" is skipped because the parser takes it as a positional argument, not
                // as an option.
                if (a.starts_with('-') && a.size() > 1 && !known.contains(name))
                    throw UsageError("unknown option " + name);
            }
        }
        // "Missing value after '--pdf'."
        const QString error = parser.errorText();
        // In the example the quotes stand at 20 and 26, so the 26 - 20 - 1 = 5 characters from 21
        // on are taken: "--pdf". A text without a pair of quotes is passed on whole.
        const qsizetype open = error.indexOf(QLatin1Char('\'')), close = error.lastIndexOf(QLatin1Char('\''));
        if (open >= 0 && close > open)
            throw UsageError(bytes(error.mid(open + 1, close - open - 1)) + " needs a value");
        throw UsageError(bytes(error));
    }
    // Comes after parsing, so an unknown option is still an error, but before the checks of
    // commands and files, which therefore do not apply to --version.
    if (parser.isSet(QStringLiteral("version"))) {
        c.mode = CommandLine::Mode::Version;
        return c;
    }
    const auto value = [&](const QString& name) {
        // When an option is given several times the parser returns its last value. An empty one,
        // as in "--pdf=", is accepted by the parser and refused here, so that an empty string in
        // the result can mean "not given".
        const std::string v = bytes(parser.value(name));
        if (v.empty())
            throw UsageError("--" + bytes(name) + " needs a value");
        return v;
    };
    // The command, from the options in the order given: one command, given once or more.
    const ExportCommand* exporting = nullptr;
    // The names come in the order given, with repeats. Options that are no command leave the loop
    // body through the continue, before the test for a second command.
    for (const QString& name : parser.optionNames()) {
        const std::string n = bytes(name);
        CommandLine::Mode mode = CommandLine::Mode::Window;
        const ExportCommand* command = exportCommand(n);
        if (command)
            mode = n == command->file ? CommandLine::Mode::Export : CommandLine::Mode::ExportDir;
        else if (n == "print")
            mode = CommandLine::Mode::Print;
        else if (n == "check-catalogs")
            mode = CommandLine::Mode::CheckCatalogs;
        else
            continue;
        // Mode and format must both agree. "--pdf a --pdf-dir b" differs in mode; "--pdf a --text
        // b" has the mode Export twice and is caught by the pointer; "--print --print" passes.
        if (c.mode != CommandLine::Mode::Window && (c.mode != mode || exporting != command))
            throw UsageError("--" + n + " cannot be combined with another command");
        c.mode = mode;
        exporting = command;
        if (command) {
            c.format = command->format;
            c.output = value(name);
        }
    }
    // Unlike file names, the printer's name is needed as text, so its bytes are decoded from the
    // locale's encoding here.
    if (parser.isSet(QStringLiteral("printer")))
        c.printer = QString::fromLocal8Bit(value(QStringLiteral("printer")));
    if (parser.isSet(QStringLiteral("catalogs")))
        c.catalogs = value(QStringLiteral("catalogs"));
    c.force = parser.isSet(QStringLiteral("force"));
    // Kept apart because c.paper also has a value when the option is absent, so it cannot show
    // whether --paper was given.
    const bool paperGiven = parser.isSet(QStringLiteral("paper"));
    if (paperGiven) {
        const std::string paper = value(QStringLiteral("paper"));
        if (equalsIgnoreCase(paper, "a4"))
            c.paper = PdfPaper::A4;
        else if (equalsIgnoreCase(paper, "letter"))
            c.paper = PdfPaper::Letter;
        else
            throw UsageError("--paper is A4 or Letter, not " + paper);
    }
    for (const QString& file : parser.positionalArguments())
        c.files.push_back(bytes(file));

    using Mode = CommandLine::Mode;
    // The rules on combinations wait until everything has been gathered, because options and files
    // may come in any order.
    if (!c.printer.isEmpty() && c.mode != Mode::Print)
        throw UsageError("--printer goes with --print");
    // c.format is set only by an export command, so this also refuses --paper with --print, with
    // --check-catalogs and for the window.
    if (paperGiven && c.format != "PDF")
        throw UsageError("--paper goes with --pdf or --pdf-dir");
    if (c.force && c.mode != Mode::Export && c.mode != Mode::ExportDir && c.mode != Mode::Print)
        throw UsageError("--force goes with a command that writes or prints sheets");
    if (c.mode == Mode::Window && c.files.size() > 1)
        throw UsageError("the window opens one character file at a time");
    // exporting is not null here: the mode Export is set only in the loop above, together with its
    // command.
    if (c.mode == Mode::Export && c.files.size() != 1)
        throw UsageError("--" + std::string(exporting->file) +
                         " writes the sheet of one character file; use --" + exporting->folder +
                         " for several");
    if ((c.mode == Mode::ExportDir || c.mode == Mode::Print) && c.files.empty())
        throw UsageError("no character file given");
    if (c.mode == Mode::CheckCatalogs && !c.files.empty()) {
        // The one argument is the folder to check.
        if (c.files.size() > 1)
            throw UsageError("--check-catalogs checks the catalogs of one folder");
        if (!c.catalogs.empty())
            throw UsageError("--check-catalogs takes a folder or goes with --catalogs, not both");
        // Moved out of the files because it is a folder. When c.checked stays empty, checkCatalogs
        // examines the catalogs the program itself would read.
        c.checked = c.files.front();
        c.files.clear();
    }
    return c;
}

QString helpText()
{
    // Written by hand, not built from kOptions and kExportCommands, so a new option or a changed
    // exit status has to be entered here too.
    return QStringLiteral(
        "Usage: folioforge [--catalogs DIR] [FILE.KSF]\n"
        "       folioforge [--catalogs DIR] [--paper A4|Letter] [--force] --pdf OUT.pdf FILE.KSF\n"
        "       folioforge [--catalogs DIR] [--paper A4|Letter] [--force] --pdf-dir DIR FILE.KSF...\n"
        "       folioforge [--catalogs DIR] [--force] --text OUT.txt | --markdown OUT.md FILE.KSF\n"
        "       folioforge [--catalogs DIR] [--force] --text-dir DIR | --markdown-dir DIR FILE.KSF...\n"
        "       folioforge [--catalogs DIR] [--force] --print [--printer NAME] FILE.KSF...\n"
        "       folioforge [--catalogs DIR] --check-catalogs [DIR]\n"
        "\n"
        "Without a command, opens the program's window, with the character FILE.KSF loaded when given.\n"
        "An option's value follows it or is joined to it by \"=\" (--pdf=OUT.pdf).\n"
        "\n"
        "  --pdf OUT.pdf      write the character sheet of FILE.KSF as the PDF file OUT.pdf\n"
        "  --pdf-dir DIR      write one PDF file per character file into the folder DIR,\n"
        "                     named after the character file (Hero.KSF gives DIR/Hero.pdf)\n"
        "  --text OUT.txt     write the character of FILE.KSF as plain text (UTF-8)\n"
        "  --text-dir DIR     write one text file per character file into DIR (Hero.txt)\n"
        "  --markdown OUT.md  write the character of FILE.KSF as Markdown (UTF-8)\n"
        "  --markdown-dir DIR write one Markdown file per character file into DIR (Hero.md)\n"
        "  --paper A4|Letter  the PDF's paper (default: the locale's usual paper)\n"
        "  --print            print the sheet of each character file\n"
        "  --printer NAME     print on the printer NAME instead of the default printer\n"
        "  --force            use a file that is not a character file, or one that looks\n"
        "                     incomplete (it ends before its last line \"END\"), as it is,\n"
        "                     instead of reporting it\n"
        "  --check-catalogs [DIR]\n"
        "                     check the four catalog files of the folder DIR, or those the\n"
        "                     program would read, and print what looks wrong, one line each:\n"
        "                     FILE:LINE: error: ... or FILE:LINE: warning: ...\n"
        "  --catalogs DIR     look for the catalog files in the folder DIR when the working\n"
        "                     directory has none (instead of the folder started in)\n"
        "  -h, --help         show this text and exit\n"
        "  --version          show the program's version and exit\n"
        "  --                 what follows is a character file, even when it begins with -\n"
        "\n"
        "The commands need no display. A file that fails, is not a character file or looks\n"
        "incomplete is reported on one line and the others go on; the exit status is 0 when every\n"
        "file succeeded, 1 when one failed, 2 for a wrong command line. --check-catalogs exits\n"
        "with 0 when it found no error (warnings aside), 1 when it found one.\n");
}

void loadCharacterFile(CharacterDocument& document, const QString& fileName)
{
    // The message names no file: the command line puts the name in front of it.
    const std::string path = QFile::encodeName(fileName).toStdString();
    // The bytes are read before load() is entered, so a failed read leaves the document as it was.
    // Doubtful content is neither refused nor asked about here, unlike in runCommands and
    // openCharacterFile.
    document.load(path, readCharacterBytes(document.fileSystem(), path),
                  CharacterDocument::LoadMode::Replace);
}

void openCharacterFile(CharacterDocument& document, const std::string& fileName, const std::string& start)
{
    guarded(document.sheet(), [&] {
        const std::string path = against(start, fileName);
        std::string bytes;
        try {
            bytes = readCharacterBytes(document.fileSystem(), path);
        } catch (const FileError& e) {
            // The reader's message does not name the file.
            throw FileError(toCp1252(QFile::decodeName(QByteArray::fromStdString(fileName))) + ": " +
                            e.what());
        }
        // The questions come before the document is touched: any answer other than LoadAnyway
        // returns with the present character still in place. Each is asked only when its own doubt
        // applies, so one file can raise several in turn.
        if (!looksLikeCharacterFile(bytes) && ask(Question::NotCharacterFile, path) != Answer::LoadAnyway)
            return;
        if (characterFileCutShort(bytes) &&
            ask(Question::IncompleteCharacterFile, path) != Answer::LoadAnyway)
            return;
        if (openInAnotherProgram(path) && ask(Question::OpenElsewhere, path) != Answer::LoadAnyway)
            return;
        // Loads the bytes that were examined above instead of reading the file again, so a change
        // made on disk while a question was open does not slip in unchecked.
        document.load(path, bytes, CharacterDocument::LoadMode::Replace);
        // Reached only when load() has returned, so a file that was declined or failed does not
        // enter the recent characters.
        rememberCharacter(path);
    });
}

bool useCatalogFolder(const CommandLine& c, const std::string& start, std::ostream& err)
{
    // Without --catalogs this is the folder started in: "/home/u" gives "/home/u/.", which is
    // normalised to "/home/u/" and loses its last slash below.
    const std::string folder = against(start, c.catalogs.empty() ? std::string(".") : c.catalogs);
    if (!isFolder(folder)) {
        err << "folioforge: " << c.catalogs << ": no such folder\n";
        return false;
    }
    std::string clean = std::filesystem::path(folder).lexically_normal().string();
    // The size test keeps the root folder "/" from becoming an empty string.
    if (clean.size() > 1 && clean.ends_with('/'))
        clean.pop_back();
    setCatalogFolder(clean);
    return true;
}

namespace {

// The working directory, the catalog folder and the installed catalog folder, set for the scope so
// that the catalogs are looked for in `folder` alone.
class OnlyFolder {
public:
    // The three old values are saved in the initialiser list, before the body changes any of them.
    // The working directory belongs to the whole process, so every relative name has another
    // meaning while such an object lives.
    explicit OnlyFolder(const std::string& folder)
        : working_(workingDirectory()), catalogs_(catalogFolder()), installed_(installedCatalogFolder())
    {
        (void)::chdir(folder.c_str());
        setCatalogFolder({});
        setInstalledCatalogFolder({});
    }
    // Puts everything back also when the check throws, so names taken against the working
    // directory later mean what they did before.
    ~OnlyFolder()
    {
        (void)::chdir(working_.c_str());
        setCatalogFolder(catalogs_);
        setInstalledCatalogFolder(installed_);
    }
    // A copy would restore the saved folders a second time, at the end of its own life.
    OnlyFolder(const OnlyFolder&) = delete;
    OnlyFolder& operator=(const OnlyFolder&) = delete;

private:
    std::string working_, catalogs_, installed_;
};

} // namespace

int checkCatalogs(const CommandLine& c, std::ostream& out, std::ostream& err)
{
    const std::string start = workingDirectory();
    std::vector<CatalogFinding> findings;
    std::string prefix; // put before the file names found: the folder checked, as it was given
    if (c.checked.empty()) {
        // Without a folder of its own, the check uses the same search as a normal start, including
        // --catalogs.
        if (!useCatalogFolder(c, start, err))
            return 1;
        findings = checkAllCatalogs();
    } else {
        const std::string folder = against(start, c.checked);
        if (!isFolder(folder)) {
            err << "folioforge: " << c.checked << ": no such folder\n";
            return 1;
        }
        // Found and read as the program finds those of its working directory: by bare name.
        const OnlyFolder only(folder);
        // The findings are kept outside this block, so they remain after the folders are restored
        // at its end. They carry bare file names, which is why a prefix is needed.
        findings = checkAllCatalogs();
        prefix = c.checked.ends_with('/') ? c.checked : c.checked + "/";
    }
    std::size_t errors = 0;
    for (CatalogFinding& f : findings) {
        // Adds 1 for an error and 0 otherwise, so warnings are printed but do not affect the exit
        // status.
        errors += f.severity == FindingSeverity::Error;
        // The file name is the system's bytes, the message Windows-1252.
        const std::string file = prefix + f.file;
        // Emptied so that the name does not pass through the conversion from Windows-1252 to
        // UTF-8, which would alter its bytes beyond ASCII; it is written separately in front.
        f.file.clear();
        out << file << fromCp1252(formatFinding(f)).toUtf8().constData() << '\n';
    }
    out << kCatalogKindCount << " catalogs checked: " << findingsCount(findings) << '\n';
    return errors == 0 ? 0 : 1;
}

int runCommands(const CommandLine& c, std::ostream& err)
{
    // Names on the command line are taken against the folder the program started in.
    const std::string start = workingDirectory();
    if (!useCatalogFolder(c, start, err))
        return 1;
    // Tested once before the loop, so a wrong folder gives one message instead of one for each
    // character file.
    if (c.mode == CommandLine::Mode::ExportDir && !isFolder(against(start, c.output))) {
        err << "folioforge: " << c.output << ": no such folder\n";
        return 1;
    }
    // Null for --print, which has no format. The switch below uses the pointer without a test, so
    // an export with an unknown format has to end here first.
    const SheetExport* format = exportFormats().byName(c.format);
    const bool exporting = c.mode == CommandLine::Mode::Export || c.mode == CommandLine::Mode::ExportDir;
    if (exporting && !format) {
        err << "folioforge: this program writes no " << c.format << " files\n";
        return 1;
    }
    const ExportOptions options{.paper = c.paper};
    int status = 0;
    std::set<std::string> written; // the files of this run, so that no file overwrites another's
    for (const std::string& file : c.files) {
        try {
            // Each file gets a new document, so nothing of one character carries over into the
            // next sheet.
            CharacterDocument document;
            const std::string path = against(start, file);
            const std::string bytes = readCharacterBytes(document.fileSystem(), path);
            // Thrown as an error of this file alone, so it is reported like a failed read and the
            // loop goes on.
            if (const auto doubt = doubtAbout(bytes); doubt && !c.force)
                throw FileError(*doubt);
            document.load(path, bytes, CharacterDocument::LoadMode::Replace);
            Sheet& sheet = document.sheet();
            switch (c.mode) {
            case CommandLine::Mode::Export: format->write(sheet, against(start, c.output), options); break;
            case CommandLine::Mode::ExportDir: {
                const std::string name = nameOf(file);
                // With the output "out", the file "in/Hero.KSF" gives "out/Hero.pdf". Only the
                // last suffix is dropped ("a.b.KSF" gives "a.b.pdf"), and a name without a dot is
                // kept whole, as rfind then returns npos.
                const std::string out = (c.output.ends_with('/') ? c.output : c.output + "/") +
                                        name.substr(0, name.rfind('.')) + format->suffix();
                const std::string target = against(start, out);
                // "a/Hero.KSF" and "b/Hero.KSF" lead to the same target, so the second is reported
                // and the first sheet stays. Files left by an earlier run are not in the set and
                // raise no error here.
                if (written.contains(target))
                    throw ExportError("Not written: \"" + out +
                                      "\" holds the sheet of another file of that name");
                format->write(sheet, target, options);
                // Noted only after the write has succeeded, so a failed one does not block a later
                // file of the same name.
                written.insert(target);
                break;
            }
            case CommandLine::Mode::Print: printSheet(sheet, c.printer); break;
            default: break;
            }
        } catch (const std::exception& e) {
            // The file name is written as the bytes given, while the message is converted from
            // Windows-1252 to the locale's encoding. One failure makes the final status 1,
            // whatever the files after it do.
            err << "folioforge: " << file << ": " << local(fromCp1252(e.what())) << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace folio
