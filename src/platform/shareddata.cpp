#include "shareddata.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace Platform {

QString commonAppDataLocation()
{
#ifdef Q_OS_WIN
    const QSettings folders(
        QStringLiteral(
            "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
        QSettings::NativeFormat);
    const QString common = folders.value(QStringLiteral("Common AppData")).toString();
    if (!common.isEmpty())
        return QDir::fromNativeSeparators(common);
#endif
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        return data;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

} // namespace Platform
