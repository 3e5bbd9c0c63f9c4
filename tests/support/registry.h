#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QString>
#include <QVariant>

// The Windows registry as the system holds it, read and written past QSettings.
enum class RegistryRoot { CurrentUser, LocalMachine };

// A string (QString) or DWORD (uint) value; null when there is none.
QVariant RegistryValue(RegistryRoot root, const QString &key, const QString &name);
bool SetRegistryDword(RegistryRoot root, const QString &key, const QString &name, uint value);
// The "Common AppData" folder of the Explorer's shell folders, with forward slashes.
QString CommonAppDataFolder();
#endif
