#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace Platform {

// Where the per-user settings live: the registry key on Windows, an INI file
// below the XDG config folder elsewhere (computed at every call, so tests can
// point XDG_CONFIG_HOME somewhere else).
QString settingsLocation(const QString &registryPath);
QSettings::Format settingsFormat();

// Opens a fresh settings object at that location; the caller lets it go at once.
std::unique_ptr<QSettings> openSettings(const QString &registryPath);

// Key presence compared without regard to case, as the registry does.
bool containsKeyNoCase(const QSettings &settings, const QString &key);
// The key as the store spells it, found without regard to case; a null string when absent.
QString storedKeyNoCase(const QSettings &settings, const QString &key);

} // namespace Platform
