#pragma once
// The screen of the offscreen platform, for the programs that show the windows without a display:
// the size and font resolution that FOLIO_TEST_SCREEN names ("1366x768@144"), else 1920 x 1080 at
// 96 dpi, a desktop on which every window has its designed size. A platform given from outside
// (QT_QPA_PLATFORM) is left as it is. Call before the QApplication is made; `folder` holds the
// platform's screen file while the program runs.
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace folio::test {

inline void useOffscreenScreen(const QTemporaryDir& folder)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !folder.isValid())
        return;
    int width = 1920, height = 1080, dpi = 96;
    const QByteArray wanted = qgetenv("FOLIO_TEST_SCREEN");
    if (!wanted.isEmpty() && std::sscanf(wanted.constData(), "%dx%d@%d", &width, &height, &dpi) != 3)
        qFatal("FOLIO_TEST_SCREEN is \"%s\", not WIDTHxHEIGHT@DPI", wanted.constData());
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": %3, "logicalBaseDpi": 96}]})")
                   .arg(width)
                   .arg(height)
                   .arg(dpi)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

} // namespace folio::test
