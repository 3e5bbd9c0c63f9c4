#pragma once

#include <QString>

// The program's fixed names. They sit at the bottom of the library stack because the
// settings store (ui) and the shared data folder of the display link (communication)
// are both built from them.

inline const QString OrganizationName = QStringLiteral("TELVA");
inline const QString ApplicationName = QStringLiteral("Dalmix 3");
// Root element of the recent-connections file and last part of the settings location.
inline const QString ApplicationKey = QStringLiteral("Dalmix3");
inline const QString ApplicationTitle = OrganizationName + QLatin1Char(' ') + ApplicationName;
inline const QString SettingsPath = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\")
                                    + OrganizationName + QLatin1Char('\\') + ApplicationKey
                                    + QLatin1Char('\\');
