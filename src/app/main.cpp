// Folioforge: a character sheet for the Kolossar role-playing game.
#include "app/CommandLine.h"
#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "app/Windows.h"
#include "sheet/Unit1.h"

#include <QApplication>
#include <QDir>

#include <iostream>

namespace {

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    // Work that ends without a window needs no display: it runs on the offscreen platform unless
    // another one is asked for.
    if (folio::runsWithoutWindow(argumentsOf(argc, argv)) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Folioforge"));
    QApplication::setApplicationName(QStringLiteral("Folioforge"));
    QApplication::setApplicationVersion(QStringLiteral(FOLIO_VERSION));

    folio::CommandLine commandLine;
    try {
        // The toolkit has taken its own options (-platform, -style ...) off the list by now.
        commandLine = folio::parseCommandLine(QApplication::arguments().mid(1));
    } catch (const folio::UsageError& e) {
        std::cerr << "folioforge: " << e.what() << "\nTry 'folioforge --help'.\n";
        return 2;
    }

    using Mode = folio::CommandLine::Mode;
    switch (commandLine.mode) {
    case Mode::Help:
        std::cout << folio::helpText().toLocal8Bit().constData();
        return 0;
    case Mode::Version:
        std::cout << "folioforge " << FOLIO_VERSION << '\n';
        return 0;
    case Mode::Window:
        break;
    default:
        return folio::runCommands(commandLine, std::cerr);
    }

    folio::installMessageBoxReporter();
    const QDir start = QDir::current();
    if (!folio::enterCatalogFolder(commandLine, std::cerr))
        return 1;
    auto windows = folio::createWindows();
    if (!commandLine.files.isEmpty()) {
        const QString file = start.absoluteFilePath(commandLine.files.front());
        folio::guarded(windows->sheet, [&] {
            try {
                folio::loadCharacterFile(windows->sheet, file);
            } catch (const std::exception& e) {
                // The message box names the file, which the reader's message does not.
                throw std::runtime_error(folio::toCp1252(commandLine.files.front()) + ": " + e.what());
            }
        });
    }
    windows->form1->show();
    windows->form1->activateWindow();
    return QApplication::exec();
}
