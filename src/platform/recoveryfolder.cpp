#include "recoveryfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/appnames.h"

#ifndef Q_OS_WIN
#include <vector>

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#ifndef Q_OS_WIN
// A group of the user's alone (user private groups, where the umask is 002): named after the
// user, the user's own, and no one else a member.
bool isOwnGroup(gid_t id)
{
    const group *entry = ::getgrgid(id);
    const passwd *user = ::getpwuid(::geteuid());
    return id == ::getegid() && entry && user && qstrcmp(entry->gr_name, user->pw_name) == 0
           && (!entry->gr_mem || !entry->gr_mem[0]);
}
#endif

} // namespace

QString recoveryFolder()
{
    return recoveryFolderOf(ApplicationName);
}

QString oldRecoveryFolder()
{
    return recoveryFolderOf(ApplicationKey);
}

QString unfitFolderReason(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder)
    return QString();
#else
    const QString data = QFileInfo(folder).absolutePath();
    for (const QString &each : {folder, data}) {
        struct stat status
        {};
        // Not there yet: made private when it is needed.
        if (::lstat(QFile::encodeName(each).constData(), &status) != 0)
            continue;
        const QString shown = QDir::toNativeSeparators(each);
        if (S_ISLNK(status.st_mode))
            return QStringLiteral("the folder %1 is a link").arg(shown);
        if (status.st_uid != ::geteuid() && status.st_uid != 0)
            return QStringLiteral("the folder %1 belongs to another user").arg(shown);
        // Others may not swap what is ours in a sticky folder (/tmp), but may add to any.
        const bool sticky = each == data && (status.st_mode & S_ISVTX);
        const bool othersWrite = (status.st_mode & S_IWOTH)
                                 || ((status.st_mode & S_IWGRP) && !isOwnGroup(status.st_gid));
        if (othersWrite && !sticky)
            return QStringLiteral("others may write to the folder %1").arg(shown);
    }
    return QString();
#endif
}

bool makePrivateFolder(const QString &folder, QString *why)
{
    const QString unfit = unfitFolderReason(folder);
    if (!unfit.isEmpty()) {
        if (why)
            *why = unfit;
        return false;
    }
    const bool made = !QFileInfo(folder).isDir();
#ifndef Q_OS_WIN
    const QString data = QFileInfo(folder).absolutePath();
    const bool dataMade = !QFileInfo(data).exists();
#endif
    if (made && !QDir().mkpath(folder)) {
        if (why)
            *why = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
#ifndef Q_OS_WIN
    // Whatever the umask, a data folder made here is not one that others may write to.
    if (dataMade)
        QFile::setPermissions(data,
                              QFile::permissions(data) & ~(QFile::WriteGroup | QFile::WriteOther));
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

QStringList giveReadableNames(const QString &folder, const QString &suffix)
{
    QStringList renamed;
#ifdef Q_OS_WIN
    Q_UNUSED(folder)
    Q_UNUSED(suffix)
#else
    const QByteArray dir = QFile::encodeName(folder) + '/';
    const QByteArray tail = QFile::encodeName(suffix);
    std::vector<QByteArray> names;
    if (DIR *entries = ::opendir(dir.constData())) {
        while (const dirent *entry = ::readdir(entries)) {
            const QByteArray name(entry->d_name);
            if (name.endsWith(tail) && QFile::encodeName(QFile::decodeName(name)) != name)
                names.push_back(name);
        }
        ::closedir(entries);
    }
    struct stat status
    {};
    for (const QByteArray &name : names) {
        const QByteArray stem = name.chopped(tail.size()).toPercentEncoding();
        QByteArray target = stem + tail;
        for (int n = 2; ::lstat((dir + target).constData(), &status) == 0; ++n)
            target = stem + '-' + QByteArray::number(n) + tail;
        if (::rename((dir + name).constData(), (dir + target).constData()) == 0)
            renamed.append(QFile::decodeName(dir + target));
    }
#endif
    return renamed;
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
