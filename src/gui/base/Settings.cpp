#include "gui/base/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

#include <sys/stat.h>

namespace folio {

namespace {

// Why the settings file at `path` is left alone; empty when it may be read and written, also when
// there is none yet. Looking at the file opens nothing, so a named pipe cannot block.
QString whyLeftAlone(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {}; // none yet, or out of reach (reading it then gives nothing, without waiting)
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("the settings file %1 is not a plain file").arg(path);
    if (st.st_size > kMaxSettingsBytes)
        return QStringLiteral(
                   "the settings file %1 holds %2 bytes, more than a settings file may hold (%3 MiB)")
            .arg(path, QString::number(st.st_size), QString::number(kMaxSettingsBytes >> 20));
    return {};
}

// Whether the settings file may be used now; the first time it may not, says so on stderr.
bool usable(const QString& path)
{
    const QString why = whyLeftAlone(path);
    if (why.isEmpty())
        return true;
    static QSet<QString> told;
    if (!told.contains(path)) {
        told.insert(path);
        std::fprintf(stderr, "folioforge: %s; the settings are neither read nor saved\n",
                     QFile::encodeName(why).constData());
    }
    return false;
}

} // namespace

QString settingsFileName()
{
    QString organization = QCoreApplication::organizationName();
    if (organization.isEmpty())
        organization = QStringLiteral("Unknown Organization");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           organization + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral(".conf");
}

QVariant setting(const QString& key, const QVariant& fallback)
{
    const QString path = settingsFileName();
    if (!usable(path))
        return fallback;
    return QSettings(path, QSettings::IniFormat).value(key, fallback);
}

void setSetting(const QString& key, const QVariant& value)
{
    const QString path = settingsFileName();
    if (usable(path))
        QSettings(path, QSettings::IniFormat).setValue(key, value);
}

void clearSettings()
{
    const QString path = settingsFileName();
    if (usable(path))
        QSettings(path, QSettings::IniFormat).clear();
}

} // namespace folio
