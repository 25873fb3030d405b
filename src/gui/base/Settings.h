#pragma once
// The program's settings (where the windows stood, the print window's choices, ...), kept in one
// file of the player's: every read and write goes through here.
//
// The file is input like any other. It is read and written only while it is a plain file of at
// most kMaxSettingsBytes (or not there yet): a named pipe, a device or a file far larger than
// settings ever grow is left as it is, reads give their fallback and writes are dropped, so
// nothing can hang the program at start-up or slow every window down, and nothing the player had
// there is written over. One line on stderr names the file, once per run.
#include <QString>
#include <QVariant>

namespace folio {

// The largest settings file that is read; the program's own hold a few kilobytes.
constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

// The settings file: "<organization>/<application>.conf" in the user's configuration folder.
QString settingsFileName();

// The value stored under `key`, or `fallback` when there is none or the file is not read.
QVariant setting(const QString& key, const QVariant& fallback = {});
// Stores `value` under `key`, unless the file is left alone.
void setSetting(const QString& key, const QVariant& value);
// Removes every setting (tests start each case from none).
void clearSettings();

} // namespace folio
