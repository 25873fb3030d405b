#pragma once
// The program's command line: open a character in the window, or write sheets as PDF files or
// print them, or check the catalogs, and exit, also on a machine without a display.
#include "gui/printing/PdfExport.h"

#include <QString>

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace folio {

class CharacterDocument;

// The arguments as the program was given them, without its name: the bytes of each, so that a
// file name is found as given whatever the locale's encoding.
using Arguments = std::vector<std::string>;

// Paths (the files, the folders) are the bytes given, as the file system takes them; relative
// ones are taken against the folder the program started in.
struct CommandLine {
    // Export: the sheet of one character file as one file (--pdf); ExportDir: one file per
    // character file into a folder (--pdf-dir).
    // CheckCatalogs: the four catalog files checked (--check-catalogs).
    enum class Mode { Window, Export, ExportDir, Print, CheckCatalogs, Help, Version };
    Mode mode = Mode::Window;
    std::string format; // Export, ExportDir: the export format's name (see exportFormats)

    std::string output;   // Export: the file written; ExportDir: the folder of the files
    QString printer;      // --printer: the printer's name; empty: the default printer
    std::string catalogs; // --catalogs: the folder the catalogs are read from
    std::string checked;  // CheckCatalogs: the folder whose catalogs are checked; empty: where
                          // the program finds them
    PdfPaper paper = defaultPdfPaper();
    // --force: a character file whose content is in doubt (it looks cut short) is used as it is
    // instead of being reported.
    bool force = false;
    Arguments files; // the character files
};

// A command line that asks for nothing the program does; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the arguments (without the program's name) ask for work that ends without a window,
// so that no display is needed.
bool runsWithoutWindow(const Arguments& arguments);

// The command line of the arguments (without the program's name). Throws UsageError.
CommandLine parseCommandLine(const Arguments& arguments);

// The text of --help.
QString helpText();

// Loads a character file into the document as the Load dialog does (CharacterDocument::load).
// Throws the reader's error, naming no file ("File not found").
void loadCharacterFile(CharacterDocument& document, const QString& fileName);

// Loads the character file of the window's command line, named against the folder `start`, as
// one command of the program: a failure reaches the error reporter with the file's name, and the
// sheet stays as it was. A file that does not look like a character file, or one that looks cut
// short, is loaded only when the user says so. The loaded sheet counts as unchanged.
void openCharacterFile(CharacterDocument& document, const std::string& fileName, const std::string& start);

// Sets the catalog folder (see setCatalogFolder): the folder of --catalogs, taken against the
// folder `start` the program was started in, otherwise `start` itself. The working directory
// stays. Reports on `err` and returns false when there is no such folder.
bool useCatalogFolder(const CommandLine& commandLine, const std::string& start, std::ostream& err);

// Checks the four catalog files (CatalogCheck.h): those of the folder of --check-catalogs alone,
// named by their path in it, or else where the program finds them (with the catalog folder of
// --catalogs, as useCatalogFolder sets it). Prints each finding on `out` as FILE:LINE: error: ...
// or FILE:LINE: warning: ... in UTF-8, then one line that counts them. A folder that does not
// exist is reported on `err`. The working directory stays. Returns the exit status: 0 when there
// is no error, 1 otherwise.
int checkCatalogs(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

// Writes or prints the sheet of every file of a PDF or print command line, one after the other;
// a file that fails is reported on `err` in one line that names it, and the others go on. So is
// a file that looks cut short, unless --force is given. A folder of --pdf-dir that does not exist
// is reported once and nothing is done. File names are taken against the working directory of
// the call, which stays. Returns the exit status: 0 when every file succeeded, 1 otherwise.
int runCommands(const CommandLine& commandLine, std::ostream& err);

} // namespace folio
