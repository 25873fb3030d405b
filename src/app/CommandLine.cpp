#include "app/CommandLine.h"

#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/base/Text.h"
#include "core/catalog/CatalogCheck.h"
#include "core/catalog/CatalogReader.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "core/printing/SheetLayout.h"
#include "core/sheet/Sheet.h"
#include "gui/ExportFormats.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Questions.h"
#include "gui/printing/QtPrinterService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <ostream>

namespace folio {

namespace {

std::string local(const QString& s)
{
    return s.toLocal8Bit().toStdString();
}

// The export commands, one per format of exportFormats() that the command line offers: `file`
// writes the sheet of one character file as the file given, `folder` one file per character file
// into the folder given, named after the character file with the format's suffix.
struct ExportCommand {
    const char* format;      // the format's name
    QLatin1String file;      // its option for one file
    QLatin1String folder;    // its option for a folder
    const char* oneFileOnly; // the message when `file` is given no or several character files
};

const ExportCommand kExportCommands[] = {
    {"PDF", QLatin1String("--pdf"), QLatin1String("--pdf-dir"),
     "--pdf writes the sheet of one character file; use --pdf-dir for several"},
};

// The export command whose option for one file or for a folder is `option`, or nullptr.
const ExportCommand* exportCommand(const QString& option)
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

bool runsWithoutWindow(const QStringList& arguments)
{
    for (const QString& a : arguments) {
        if (a == QLatin1String("--"))
            return false;
        if (exportCommand(a) || a == QLatin1String("--print") || a == QLatin1String("--check-catalogs") ||
            a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("--version"))
            return true;
    }
    return false;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine c;
    bool paperGiven = false;
    const ExportCommand* exporting = nullptr; // the export command given
    auto setMode = [&](CommandLine::Mode mode, const QString& option,
                       const ExportCommand* command = nullptr) {
        if (c.mode != CommandLine::Mode::Window && (c.mode != mode || exporting != command))
            throw UsageError(local(option) + " cannot be combined with another command");
        c.mode = mode;
        exporting = command;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                throw UsageError(local(a) + " needs a value");
            return arguments[++i];
        };
        if (a == QLatin1String("--")) {
            c.files += arguments.mid(i + 1);
            break;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            c.mode = CommandLine::Mode::Help;
            return c;
        }
        if (a == QLatin1String("--version")) {
            c.mode = CommandLine::Mode::Version;
            return c;
        }
        if (const ExportCommand* command = exportCommand(a)) {
            setMode(a == command->file ? CommandLine::Mode::Export : CommandLine::Mode::ExportDir, a,
                    command);
            c.format = command->format;
            c.output = value();
        } else if (a == QLatin1String("--print")) {
            setMode(CommandLine::Mode::Print, a);
        } else if (a == QLatin1String("--check-catalogs")) {
            setMode(CommandLine::Mode::CheckCatalogs, a);
        } else if (a == QLatin1String("--printer")) {
            c.printer = value();
        } else if (a == QLatin1String("--catalogs")) {
            c.catalogs = value();
        } else if (a == QLatin1String("--paper")) {
            const QString paper = value().toLower();
            if (paper == QLatin1String("a4"))
                c.paper = PdfPaper::A4;
            else if (paper == QLatin1String("letter"))
                c.paper = PdfPaper::Letter;
            else
                throw UsageError("--paper is A4 or Letter, not " + local(arguments[i]));
            paperGiven = true;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            throw UsageError("unknown option " + local(a));
        } else {
            c.files += a;
        }
    }
    using Mode = CommandLine::Mode;
    if (!c.printer.isEmpty() && c.mode != Mode::Print)
        throw UsageError("--printer goes with --print");
    if (paperGiven && c.format != "PDF")
        throw UsageError("--paper goes with --pdf or --pdf-dir");
    if (c.mode == Mode::Window && c.files.size() > 1)
        throw UsageError("the window opens one character file at a time");
    if (c.mode == Mode::Export && c.files.size() != 1)
        throw UsageError(exporting->oneFileOnly);
    if ((c.mode == Mode::ExportDir || c.mode == Mode::Print) && c.files.isEmpty())
        throw UsageError("no character file given");
    if (c.mode == Mode::CheckCatalogs && !c.files.isEmpty()) {
        // The one argument is the folder to check.
        if (c.files.size() > 1)
            throw UsageError("--check-catalogs checks the catalogs of one folder");
        if (!c.catalogs.isEmpty())
            throw UsageError("--check-catalogs takes a folder or goes with --catalogs, not both");
        c.checked = c.files.takeFirst();
    }
    return c;
}

QString helpText()
{
    return QStringLiteral(
        "Usage: folioforge [--catalogs DIR] [FILE.KSF]\n"
        "       folioforge [--catalogs DIR] [--paper A4|Letter] --pdf OUT.pdf FILE.KSF\n"
        "       folioforge [--catalogs DIR] [--paper A4|Letter] --pdf-dir DIR FILE.KSF...\n"
        "       folioforge [--catalogs DIR] --print [--printer NAME] FILE.KSF...\n"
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
        "The commands need no display. A file that fails is reported on one line and the others\n"
        "go on; the exit status is 0 when every file succeeded, 1 when one failed, 2 for a wrong\n"
        "command line. --check-catalogs exits with 0 when it found no error (warnings aside),\n"
        "1 when it found one.\n");
}

void loadCharacterFile(CharacterDocument& document, const QString& fileName)
{
    // The message names no file: the command line puts the name in front of it.
    const std::string path = QFile::encodeName(fileName).toStdString();
    document.load(path, readCharacterBytes(document.fileSystem(), path),
                  CharacterDocument::LoadMode::Replace);
}

void openCharacterFile(CharacterDocument& document, const QString& fileName, const QDir& start)
{
    guarded(document.sheet(), [&] {
        const std::string path = QFile::encodeName(start.absoluteFilePath(fileName)).toStdString();
        std::string bytes;
        try {
            bytes = readCharacterBytes(document.fileSystem(), path);
        } catch (const FileError& e) {
            // The reader's message does not name the file.
            throw FileError(toCp1252(fileName) + ": " + e.what());
        }
        if (!looksLikeCharacterFile(bytes) && ask(Question::NotCharacterFile, path) != Answer::LoadAnyway)
            return;
        document.load(path, bytes, CharacterDocument::LoadMode::Replace);
    });
}

bool useCatalogFolder(const CommandLine& c, const QDir& start, std::ostream& err)
{
    const QString folder = start.absoluteFilePath(c.catalogs.isEmpty() ? QStringLiteral(".") : c.catalogs);
    if (!QFileInfo(folder).isDir()) {
        err << "folioforge: " << local(c.catalogs) << ": no such folder\n";
        return false;
    }
    setCatalogFolder(QFile::encodeName(QDir::cleanPath(folder)).toStdString());
    return true;
}

namespace {

// The working directory, the catalog folder and the installed catalog folder, set for the scope so
// that the catalogs are looked for in `folder` alone.
class OnlyFolder {
public:
    explicit OnlyFolder(const QString& folder)
        : working_(QDir::currentPath()), catalogs_(catalogFolder()), installed_(installedCatalogFolder())
    {
        QDir::setCurrent(folder);
        setCatalogFolder({});
        setInstalledCatalogFolder({});
    }
    ~OnlyFolder()
    {
        QDir::setCurrent(working_);
        setCatalogFolder(catalogs_);
        setInstalledCatalogFolder(installed_);
    }
    OnlyFolder(const OnlyFolder&) = delete;
    OnlyFolder& operator=(const OnlyFolder&) = delete;

private:
    QString working_;
    std::string catalogs_, installed_;
};

} // namespace

int checkCatalogs(const CommandLine& c, std::ostream& out, std::ostream& err)
{
    const QDir start = QDir::current();
    std::vector<CatalogFinding> findings;
    QString prefix; // put before the file names found: the folder checked, as it was given
    if (c.checked.isEmpty()) {
        if (!useCatalogFolder(c, start, err))
            return 1;
        findings = checkAllCatalogs();
    } else {
        const QString folder = start.absoluteFilePath(c.checked);
        if (!QFileInfo(folder).isDir()) {
            err << "folioforge: " << local(c.checked) << ": no such folder\n";
            return 1;
        }
        // Found and read as the program finds those of its working directory: by bare name.
        const OnlyFolder only(folder);
        findings = checkAllCatalogs();
        prefix = c.checked.endsWith(QLatin1Char('/')) ? c.checked : c.checked + QLatin1Char('/');
    }
    std::size_t errors = 0;
    for (CatalogFinding& f : findings) {
        errors += f.severity == FindingSeverity::Error;
        // The file name is the system's, the message Windows-1252.
        const QString file = prefix + QFile::decodeName(QByteArray::fromStdString(f.file));
        f.file.clear();
        out << (file + fromCp1252(formatFinding(f))).toUtf8().constData() << '\n';
    }
    out << kCatalogKindCount << " catalogs checked: " << findingsCount(findings) << '\n';
    return errors == 0 ? 0 : 1;
}

int runCommands(const CommandLine& c, std::ostream& err)
{
    // Names on the command line are taken against the folder the program started in.
    const QDir start = QDir::current();
    if (!useCatalogFolder(c, start, err))
        return 1;
    const SheetExport* format = exportFormats().byName(c.format);
    const ExportOptions options{.paper = c.paper};
    auto writeSheet = [&](const Sheet& sheet, const QString& path) {
        format->write(sheet, QFile::encodeName(path).toStdString(), options);
    };
    int status = 0;
    QSet<QString> written; // the files of this run, so that no file overwrites another's
    for (const QString& file : c.files) {
        try {
            CharacterDocument document;
            loadCharacterFile(document, start.absoluteFilePath(file));
            Sheet& sheet = document.sheet();
            switch (c.mode) {
            case CommandLine::Mode::Export: writeSheet(sheet, start.absoluteFilePath(c.output)); break;
            case CommandLine::Mode::ExportDir: {
                const QString out = QDir(c.output).filePath(QFileInfo(file).completeBaseName() +
                                                            QString::fromStdString(format->suffix()));
                const QString path = start.absoluteFilePath(out);
                if (written.contains(path))
                    throw ExportError("Not written: \"" + toCp1252(out) +
                                      "\" holds the sheet of another file of that name");
                writeSheet(sheet, path);
                written.insert(path);
                break;
            }
            case CommandLine::Mode::Print: printSheet(sheet, c.printer); break;
            default: break;
            }
        } catch (const std::exception& e) {
            err << "folioforge: " << local(file) << ": " << local(fromCp1252(e.what())) << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace folio
