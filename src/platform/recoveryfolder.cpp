#include "recoveryfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/appnames.h"

namespace Platform {

namespace {

QString recoveryFolderOf(const QString &program)
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QLatin1Char('/') + OrganizationName + QLatin1Char('/') + program
           + QStringLiteral("/recovery");
}

} // namespace

QString recoveryFolder()
{
    return recoveryFolderOf(ApplicationName);
}

QString oldRecoveryFolder()
{
    return recoveryFolderOf(ApplicationKey);
}

bool makePrivateFolder(const QString &folder, QString *why)
{
    const bool made = !QFileInfo(folder).isDir();
    if (made && !QDir().mkpath(folder)) {
        if (why)
            *why = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
#ifndef Q_OS_WIN
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Qt adds the matching user bits when it reads them.
    const QFile::Permissions now = QFile::permissions(folder)
                                   & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    // The others lose their rights; an owner who made the folder read-only keeps it so.
    const QFile::Permissions wanted = made ? owner : now & owner;
    if (now != wanted && !QFile::setPermissions(folder, wanted)) {
        if (why)
            *why = QStringLiteral("cannot make the folder %1 private").arg(folder);
        return false;
    }
#endif
    return true;
}

bool makePrivateFile(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path)
    return true;
#else
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
#endif
}

} // namespace Platform
