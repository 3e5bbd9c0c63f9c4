#include "settingslocation.h"

#include <QStandardPaths>
#include <QStringList>

namespace Platform {

QString settingsLocation(const QString &registryPath)
{
#ifdef Q_OS_WIN
    return registryPath;
#else
    // "HKEY_CURRENT_USER\SOFTWARE\TELVA\Dalmix3\" -> <config>/TELVA/Dalmix3.conf.
    // Used as a path on Linux the registry string would create a file of that
    // literal name in the working folder.
    QStringList parts = registryPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    while (!parts.isEmpty() && (parts.first().startsWith(QLatin1String("HKEY_"))
                                || parts.first().compare(QLatin1String("SOFTWARE"),
                                                         Qt::CaseInsensitive) == 0))
        parts.removeFirst();
    if (parts.isEmpty())
        parts << QStringLiteral("settings");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    return config + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QStringLiteral(".conf");
#endif
}

QSettings::Format settingsFormat()
{
#ifdef Q_OS_WIN
    return QSettings::NativeFormat;
#else
    return QSettings::IniFormat;
#endif
}

std::unique_ptr<QSettings> openSettings(const QString &registryPath)
{
    return std::make_unique<QSettings>(settingsLocation(registryPath), settingsFormat());
}

bool containsKeyNoCase(const QSettings &settings, const QString &key)
{
    return !storedKeyNoCase(settings, key).isNull();
}

QString storedKeyNoCase(const QSettings &settings, const QString &key)
{
    const QStringList keys = settings.allKeys();
    for (const QString &stored : keys) {
        if (stored.compare(key, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return QString();
}

} // namespace Platform
