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
#include "gui/printing/QtPrinterService.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>

#include <unistd.h>

namespace folio {

namespace {

std::string local(const QString& s)
{
    return s.toLocal8Bit().toStdString();
}

// `path` taken against the folder `start` (the working directory when empty).
std::string against(const std::string& start, const std::string& path)
{
    return start.empty() || path.starts_with('/') ? path : start + "/" + path;
}

bool isFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Why the content of a character file is not used without --force, or nothing.
std::optional<std::string> doubtAbout(const std::string& bytes)
{
    if (characterFileCutShort(bytes))
        return "the file looks incomplete: it ends before its last line \"END\" (--force uses it as it is)";
    return std::nullopt;
}

// The export commands, one per format of exportFormats() that the command line offers: `file`
// writes the sheet of one character file as the file given, `folder` one file per character file
// into the folder given, named after the character file with the format's suffix.
struct ExportCommand {
    const char* format;      // the format's name
    std::string_view file;   // its option for one file
    std::string_view folder; // its option for a folder
    const char* oneFileOnly; // the message when `file` is given no or several character files
};

const ExportCommand kExportCommands[] = {
    {"PDF", "--pdf", "--pdf-dir", "--pdf writes the sheet of one character file; use --pdf-dir for several"},
};

// The export command whose option for one file or for a folder is `option`, or nullptr.
const ExportCommand* exportCommand(std::string_view option)
{
    for (const ExportCommand& command : kExportCommands)
        if (option == command.file || option == command.folder)
            return &command;
    return nullptr;
}

// Prints the sheet on the named printer, or on the default printer when the name is empty.
void printSheet(Sheet& sheet, const QString& printerName)
{
    const std::unique_ptr<PrinterService> service = makePrinterService();
    const std::vector<std::string> names = service->printerNames();
    if (names.empty())
        throw PrinterError("There is no printer installed");
    int index = -1;
    if (!printerName.isEmpty()) {
        const auto found = std::find(names.begin(), names.end(), toCp1252(printerName));
        if (found == names.end())
            throw PrinterError("There is no printer \"" + toCp1252(printerName) + "\"");
        index = static_cast<int>(found - names.begin());
    }
    service->select(index);
    const Resolution r = service->resolution();
    sheet.printerChoice = toText(index);
    PrinterSheet(
        sheet, *service, [r] { return toText(r.horizontal); }, [r] { return toText(r.vertical); })
        .buildSheet();
}

} // namespace

bool runsWithoutWindow(const Arguments& arguments)
{
    for (const std::string& a : arguments) {
        if (a == "--")
            return false;
        if (exportCommand(a) || a == "--print" || a == "--check-catalogs" || a == "--help" || a == "-h" ||
            a == "--version")
            return true;
    }
    return false;
}

CommandLine parseCommandLine(const Arguments& arguments)
{
    CommandLine c;
    bool paperGiven = false;
    const ExportCommand* exporting = nullptr; // the export command given
    auto setMode = [&](CommandLine::Mode mode, const std::string& option,
                       const ExportCommand* command = nullptr) {
        if (c.mode != CommandLine::Mode::Window && (c.mode != mode || exporting != command))
            throw UsageError(option + " cannot be combined with another command");
        c.mode = mode;
        exporting = command;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                throw UsageError(a + " needs a value");
            return arguments[++i];
        };
        if (a == "--") {
            c.files.insert(c.files.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           arguments.end());
            break;
        }
        if (a == "--help" || a == "-h") {
            c.mode = CommandLine::Mode::Help;
            return c;
        }
        if (a == "--version") {
            c.mode = CommandLine::Mode::Version;
            return c;
        }
        if (const ExportCommand* command = exportCommand(a)) {
            setMode(a == command->file ? CommandLine::Mode::Export : CommandLine::Mode::ExportDir, a,
                    command);
            c.format = command->format;
            c.output = value();
        } else if (a == "--print") {
            setMode(CommandLine::Mode::Print, a);
        } else if (a == "--check-catalogs") {
            setMode(CommandLine::Mode::CheckCatalogs, a);
        } else if (a == "--printer") {
            c.printer = QString::fromLocal8Bit(value());
        } else if (a == "--catalogs") {
            c.catalogs = value();
        } else if (a == "--force") {
            c.force = true;
        } else if (a == "--paper") {
            const std::string& paper = value();
            if (equalsIgnoreCase(paper, "a4"))
                c.paper = PdfPaper::A4;
            else if (equalsIgnoreCase(paper, "letter"))
                c.paper = PdfPaper::Letter;
            else
                throw UsageError("--paper is A4 or Letter, not " + paper);
            paperGiven = true;
        } else if (a.starts_with('-') && a.size() > 1) {
            throw UsageError("unknown option " + a);
        } else {
            c.files.push_back(a);
        }
    }
    using Mode = CommandLine::Mode;
    if (!c.printer.isEmpty() && c.mode != Mode::Print)
        throw UsageError("--printer goes with --print");
    if (paperGiven && c.format != "PDF")
        throw UsageError("--paper goes with --pdf or --pdf-dir");
    if (c.force && c.mode != Mode::Export && c.mode != Mode::ExportDir && c.mode != Mode::Print)
        throw UsageError("--force goes with --pdf, --pdf-dir or --print");
    if (c.mode == Mode::Window && c.files.size() > 1)
        throw UsageError("the window opens one character file at a time");
    if (c.mode == Mode::Export && c.files.size() != 1)
        throw UsageError(exporting->oneFileOnly);
    if ((c.mode == Mode::ExportDir || c.mode == Mode::Print) && c.files.empty())
        throw UsageError("no character file given");
    if (c.mode == Mode::CheckCatalogs && !c.files.empty()) {
        // The one argument is the folder to check.
        if (c.files.size() > 1)
            throw UsageError("--check-catalogs checks the catalogs of one folder");
        if (!c.catalogs.empty())
            throw UsageError("--check-catalogs takes a folder or goes with --catalogs, not both");
        c.checked = c.files.front();
        c.files.clear();
    }
    return c;
}

QString helpText()
{
    return QStringLiteral(
        "Usage: folioforge [--catalogs DIR] [FILE.KSF]\n"
        "       folioforge [--catalogs DIR] [--paper A4|Letter] [--force] --pdf OUT.pdf FILE.KSF\n"
        "       folioforge [--catalogs DIR] [--paper A4|Letter] [--force] --pdf-dir DIR FILE.KSF...\n"
        "       folioforge [--catalogs DIR] [--force] --print [--printer NAME] FILE.KSF...\n"
        "       folioforge [--catalogs DIR] --check-catalogs [DIR]\n"
        "\n"
        "Without a command, opens the program's window, with the character FILE.KSF loaded when given.\n"
        "\n"
        "  --pdf OUT.pdf      write the character sheet of FILE.KSF as the PDF file OUT.pdf\n"
        "  --pdf-dir DIR      write one PDF file per character file into the folder DIR,\n"
        "                     named after the character file (Hero.KSF gives DIR/Hero.pdf)\n"
        "  --paper A4|Letter  the PDF's paper (default: the locale's usual paper)\n"
        "  --print            print the sheet of each character file\n"
        "  --printer NAME     print on the printer NAME instead of the default printer\n"
        "  --force            use a character file that looks incomplete (it ends before its\n"
        "                     last line \"END\") as it is, instead of reporting it\n"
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
        "The commands need no display. A file that fails, or looks incomplete, is reported on one\n"
        "line and the others go on; the exit status is 0 when every file succeeded, 1 when one\n"
        "failed, 2 for a wrong command line. --check-catalogs exits with 0 when it found no error\n"
        "(warnings aside), 1 when it found one.\n");
}

void loadCharacterFile(CharacterDocument& document, const QString& fileName)
{
    // The message names no file: the command line puts the name in front of it.
    const std::string path = QFile::encodeName(fileName).toStdString();
    document.load(path, readWholeFile(document.fileSystem(), path), CharacterDocument::LoadMode::Replace);
}

void openCharacterFile(CharacterDocument& document, const std::string& fileName, const std::string& start)
{
    guarded(document.sheet(), [&] {
        const std::string path = against(start, fileName);
        std::string bytes;
        try {
            bytes = readWholeFile(document.fileSystem(), path);
        } catch (const FileError& e) {
            // The reader's message does not name the file.
            throw FileError(toCp1252(QFile::decodeName(QByteArray::fromStdString(fileName))) + ": " +
                            e.what());
        }
        if (!looksLikeCharacterFile(bytes) && ask(Question::NotCharacterFile, path) != Answer::LoadAnyway)
            return;
        if (characterFileCutShort(bytes) &&
            ask(Question::IncompleteCharacterFile, path) != Answer::LoadAnyway)
            return;
        document.load(path, bytes, CharacterDocument::LoadMode::Replace);
        rememberCharacter(path);
    });
}

bool useCatalogFolder(const CommandLine& c, const std::string& start, std::ostream& err)
{
    const std::string folder = against(start, c.catalogs.empty() ? std::string(".") : c.catalogs);
    if (!isFolder(folder)) {
        err << "folioforge: " << c.catalogs << ": no such folder\n";
        return false;
    }
    std::string clean = std::filesystem::path(folder).lexically_normal().string();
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
    explicit OnlyFolder(const std::string& folder)
        : working_(workingDirectory()), catalogs_(catalogFolder()), installed_(installedCatalogFolder())
    {
        (void)::chdir(folder.c_str());
        setCatalogFolder({});
        setInstalledCatalogFolder({});
    }
    ~OnlyFolder()
    {
        (void)::chdir(working_.c_str());
        setCatalogFolder(catalogs_);
        setInstalledCatalogFolder(installed_);
    }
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
        findings = checkAllCatalogs();
        prefix = c.checked.ends_with('/') ? c.checked : c.checked + "/";
    }
    std::size_t errors = 0;
    for (CatalogFinding& f : findings) {
        errors += f.severity == FindingSeverity::Error;
        // The file name is the system's bytes, the message Windows-1252.
        const std::string file = prefix + f.file;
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
    if (c.mode == CommandLine::Mode::ExportDir && !isFolder(against(start, c.output))) {
        err << "folioforge: " << c.output << ": no such folder\n";
        return 1;
    }
    const SheetExport* format = exportFormats().byName(c.format);
    const ExportOptions options{.paper = c.paper};
    int status = 0;
    std::set<std::string> written; // the files of this run, so that no file overwrites another's
    for (const std::string& file : c.files) {
        try {
            CharacterDocument document;
            const std::string path = against(start, file);
            const std::string bytes = readWholeFile(document.fileSystem(), path);
            if (const auto doubt = doubtAbout(bytes); doubt && !c.force)
                throw FileError(*doubt);
            document.load(path, bytes, CharacterDocument::LoadMode::Replace);
            Sheet& sheet = document.sheet();
            switch (c.mode) {
            case CommandLine::Mode::Export: format->write(sheet, against(start, c.output), options); break;
            case CommandLine::Mode::ExportDir: {
                const std::string name = nameOf(file);
                const std::string out = (c.output.ends_with('/') ? c.output : c.output + "/") +
                                        name.substr(0, name.rfind('.')) + format->suffix();
                const std::string target = against(start, out);
                if (written.contains(target))
                    throw ExportError("Not written: \"" + out +
                                      "\" holds the sheet of another file of that name");
                format->write(sheet, target, options);
                written.insert(target);
                break;
            }
            case CommandLine::Mode::Print: printSheet(sheet, c.printer); break;
            default: break;
            }
        } catch (const std::exception& e) {
            err << "folioforge: " << file << ": " << local(fromCp1252(e.what())) << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace folio
