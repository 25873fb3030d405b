/*
 * Starts the program's own executable again as a detached process, through a replaceable starter
 * that openNewWindow calls and setProgramStarter swaps.
 */
#include "gui/persistence/NewWindow.h"

#include "gui/base/ErrorReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <utility>

namespace folio {

namespace {

bool startProgram(const std::vector<std::string>& arguments)
{
    QStringList list;
    // The starter takes file-system bytes but QProcess takes QString, so each argument is decoded
    // as a file name.
    for (const std::string& a : arguments)
        list << QFile::decodeName(QByteArray::fromStdString(a));
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), list, QDir::currentPath());
}

ProgramStarter& starter()
{
    // Created on first use and returned by reference, so a replacement is seen by later calls.
    static ProgramStarter current = startProgram;
    return current;
}

} // namespace

void openNewWindow(const std::string& file)
{
    // "--": a file whose name begins with "-" is a file all the same.
    const std::vector<std::string> arguments =
        file.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--", file};
    if (!starter()(arguments))
        reportError(file.empty() ? "A new window could not be started"
                                 : "A new window for \"" + file + "\" could not be started");
}

ProgramStarter setProgramStarter(ProgramStarter s)
{
    ProgramStarter previous = std::move(starter());
    // An empty function would throw when called, so startProgram takes its place.
    starter() = s ? std::move(s) : ProgramStarter(startProgram);
    return previous;
}

} // namespace folio
