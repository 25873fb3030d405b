// Folioforge: a character sheet for the Kolossar role-playing game.
#include "app/CommandLine.h"
#include "core/catalog/CatalogReader.h"
#include "core/persistence/FileDialogs.h"
#include "core/persistence/Recovery.h"
#include "gui/Windows.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Questions.h"
#include "gui/persistence/RecoveryKeeper.h"
#include "gui/sheet/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <iostream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The arguments after the program's name, as the bytes given.
folio::Arguments argumentsOf(int argc, char* argv[])
{
    return folio::Arguments(argv + 1, argv + argc);
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Where the session gives no runtime folder (cron, ssh, a container), the toolkit makes the usual
// one in the temporary folder and warns about it at every start, also before --version. The
// program makes that folder itself, private to the user, and warns about nothing; a folder of
// that name that is not the user's own, or open to others, is left to the toolkit's own checks.
void provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const passwd* user = ::getpwuid(::getuid());
    if (!user)
        return;
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + user->pw_name;
    ::mkdir(folder.constData(), 0700);
    struct stat st {};
    if (::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 0777) == 0700)
        qputenv("XDG_RUNTIME_DIR", folder);
}

} // namespace

int main(int argc, char* argv[])
{
    // Work that ends without a window needs no display: it runs on the offscreen platform unless
    // another one is asked for. So does everything where there is no display: a wrong command
    // line is answered with its message, a window with the message that it cannot be shown
    // (exit status 1), where the toolkit would abort. Where there is a display, the toolkit first
    // takes its own options (-platform, -style ...), which are no error.
    provideRuntimeFolder();
    const folio::Arguments given = argumentsOf(argc, argv);
    const bool offscreen =
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && (folio::runsWithoutWindow(given) || !hasDisplay());
    if (offscreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Folioforge"));
    QApplication::setApplicationName(QStringLiteral("Folioforge"));
    QApplication::setApplicationVersion(QStringLiteral(FOLIO_VERSION));

    // The sample catalogs installed with the program are the last place a catalog is looked for.
    folio::setInstalledCatalogFolder(
        QFile::encodeName(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(FOLIO_SAMPLE_CATALOGS)))
            .toStdString());

    folio::CommandLine commandLine;
    try {
        // The toolkit has taken its own options (-platform, -style ...) out of argv by now.
        commandLine = folio::parseCommandLine(argumentsOf(argc, argv));
    } catch (const folio::UsageError& e) {
        std::cerr << "folioforge: " << e.what() << " (see folioforge --help)\n";
        return 2;
    }

    using Mode = folio::CommandLine::Mode;
    switch (commandLine.mode) {
    case Mode::Help: std::cout << folio::helpText().toLocal8Bit().constData(); return 0;
    case Mode::Version: std::cout << "folioforge " << FOLIO_VERSION << '\n'; return 0;
    case Mode::Window:
        if (offscreen) {
            std::cerr << "folioforge: there is no display to show the window on\n";
            return 1;
        }
        break;
    case Mode::CheckCatalogs: return folio::checkCatalogs(commandLine, std::cout, std::cerr);
    default: return folio::runCommands(commandLine, std::cerr);
    }

    folio::installMessageBoxReporter();
    folio::installMessageBoxAsker();
    const std::string start = folio::workingDirectory();
    if (!folio::useCatalogFolder(commandLine, start, std::cerr))
        return 1;
    auto windows = folio::createWindows();
    // The recovery copy of this program's character, beside those earlier programs left.
    std::unique_ptr<folio::RecoveryCopy> recovery;
    std::unique_ptr<folio::RecoveryKeeper> keeper;
    folio::guarded(windows->sheet, [&] {
        recovery = std::make_unique<folio::RecoveryCopy>(
            QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                              QStringLiteral("/recovery"))
                .toStdString());
    });
    if (recovery)
        keeper = std::make_unique<folio::RecoveryKeeper>(windows->document, *recovery);
    windows->mainWindow->show();
    windows->mainWindow->activateWindow();
    const bool restored = keeper && folio::offerLostCharacter(windows->document, *recovery, *keeper);
    if (!restored && !commandLine.files.empty())
        folio::openCharacterFile(windows->document, commandLine.files.front(), start);
    const int status = QApplication::exec();
    if (keeper)
        keeper->programEnds();
    return status;
}
