#pragma once

#include <QSettings>

class QIODevice;

namespace Platform {

// Qt's INI text, read and written by this program rather than by QSettings itself, so the
// writer can make sure the text reached the disk before QSettings renames it over the old
// file: QSettings' own INI writer leaves a failed buffered write to QSaveFile, which then
// renames the cut file over the old one (a full disk lost "lastPath" that way). Files stay
// interchangeable with QSettings::IniFormat in both directions.
QSettings::Format durableIniFormat();

// The two halves of the format, on any device.
bool readIniSettings(QIODevice &device, QSettings::SettingsMap &map);
bool writeIniSettings(QIODevice &device, const QSettings::SettingsMap &map);

} // namespace Platform
