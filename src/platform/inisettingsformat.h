#pragma once

#include <QSettings>
#include <QVector>

class QIODevice;

namespace Platform {

// Qt's INI text, read and written by this program rather than by QSettings itself, so the
// writer can make sure the text reached the disk before QSettings renames it over the old
// file: QSettings' own INI writer leaves a failed buffered write to QSaveFile, which then
// renames the cut file over the old one (a full disk lost "lastPath" that way). Files stay
// interchangeable with QSettings::IniFormat in both directions.
QSettings::Format durableIniFormat();

// The two halves of the format, on any device. The reader keeps every line that parses and
// skips, with one warning, those that do not (a stray word, a "#" comment, a "[" without "]").
bool readIniSettings(QIODevice &device, QSettings::SettingsMap &map);
bool writeIniSettings(QIODevice &device, const QSettings::SettingsMap &map);

// The reader on text in memory: the numbers (from 1) of the lines it skipped.
QVector<int> parseIniSettings(const QByteArray &text, QSettings::SettingsMap &map);

} // namespace Platform
