/*
 * Keeps the recent list in the settings as byte arrays, so a name's bytes survive whatever their
 * encoding.
 */
#include "gui/persistence/RecentCharacters.h"

#include "core/persistence/FileDialogs.h"
#include "gui/base/Settings.h"

#include <QByteArray>
#include <QVariantList>

namespace folio {

namespace {

const QString kRecentKey = QStringLiteral("recent/characters");

std::vector<std::string> storedList()
{
    std::vector<std::string> paths;
    // Entries that are not absolute paths are dropped: "a.ksf" or an empty value is skipped.
    for (const QVariant& entry : setting(kRecentKey).toList())
        if (const QByteArray path = entry.toByteArray(); path.startsWith('/'))
            paths.push_back(path.toStdString());
    return paths;
}

} // namespace

std::vector<std::string> recentCharacters()
{
    return presentFiles(storedList());
}

void rememberCharacter(const std::string& path)
{
    QVariantList list;
    // Builds on the stored list, not recentCharacters(), so files missing just now are not
    // filtered out of the settings.
    for (const std::string& p : withRecentCharacter(storedList(), absolutePath(path)))
        list.push_back(QByteArray::fromStdString(p));
    setSetting(kRecentKey, list);
}

} // namespace folio
