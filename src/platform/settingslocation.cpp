#include "settingslocation.h"

#include <atomic>

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/inisettingsformat.h"
#include "platform/lockguard.h"
#include "platform/logging.h"
#include "platform/recoveryfolder.h"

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
    while (!parts.isEmpty()
           && (parts.first().startsWith(QLatin1String("HKEY_"))
               || parts.first().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0))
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
    // INI text, written so that a failed write never cuts the old file.
    return durableIniFormat();
#endif
}

#ifndef Q_OS_WIN
namespace {

// Stands in for a store that cannot be used: private to this run, so the program starts
// with defaults and what it writes lasts until it ends.
QString transientLocation()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("settings.conf"));
}

} // namespace
#endif

std::unique_ptr<QSettings> openSettings(const QString &registryPath)
{
    const QString location = settingsLocation(registryPath);
#ifndef Q_OS_WIN
    // QSettings opens its file to read and to merge on every write: a named pipe or a device
    // in its place would block start-up for good.
    const QFileInfo file(location);
    const bool hostileFile = (file.exists() || file.isSymLink()) && !file.isFile();
    // Each write takes the lock beside the file, and QSettings would wait on a pipe there.
    QString why;
    if (hostileFile || !clearHostileLock(location + QStringLiteral(".lock"), &why)) {
        static std::atomic_bool told{false};
        if (!told.exchange(true))
            qCWarning(lcPlatform).noquote()
                << "Settings" << location
                << QStringLiteral("%1: starting with defaults, kept in memory for this run")
                       .arg(hostileFile ? QStringLiteral("is not a regular file") : why);
        return std::make_unique<QSettings>(transientLocation(), settingsFormat());
    }
    // Qt makes the lock beside the file at the umask's mode, with this machine's names in it:
    // in a folder of the user's alone, nobody else reads it.
    if (!makePrivateFolder(file.absolutePath(), &why)) {
        static std::atomic_bool told{false};
        if (!told.exchange(true))
            qCWarning(lcPlatform).noquote() << "Settings folder:" << why;
    }
#endif
    return std::make_unique<QSettings>(location, settingsFormat());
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
