#include "lockguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include "platform/logging.h"
#include "platform/recoveryfolder.h"

#ifdef Q_OS_UNIX
#include <cerrno>

#include <sys/stat.h>
#endif

namespace Platform {

namespace {

// What QLockFile takes while it removes a stale lock.
const QString RemovalSuffix = QStringLiteral(".rmlock");
const QString RefusedSuffix = QStringLiteral(".refused");

bool setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

// Something is at path, looked at without following a link.
bool isThere(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status
    {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 || errno != ENOENT;
#else
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
#endif
}

bool renameAside(const QString &from, const QString &to)
{
#ifdef Q_OS_UNIX
    // The link itself, not what it points at.
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#else
    return QDir().rename(from, to);
#endif
}

// Moves one hostile file out of a lock's way.
bool setAside(const QString &path, const QString &kind, QString *why)
{
    QString target = path + RefusedSuffix;
    for (int n = 2; isThere(target); ++n)
        target = path + QLatin1Char('-') + QString::number(n) + RefusedSuffix;
    if (!renameAside(path, target)) {
        // Its owner removed it meanwhile, as a program that held a real lock does: nothing is in
        // the lock's way.
        if (!isThere(path))
            return true;
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("The lock %1 is %2 and cannot be set aside: taken as held")
                   .arg(path, kind);
        return setWhy(why, QStringLiteral("%1 is %2 and cannot be moved").arg(path, kind));
    }
    qCWarning(lcPlatform).noquote()
        << QStringLiteral("The lock %1 is %2: set aside as %3 and taken as stale")
               .arg(path, kind, target);
    return true;
}

} // namespace

bool parseLockInfo(const QByteArray &bytes, LockInfo *info)
{
    QList<QByteArray> lines = bytes.split('\n');
    bool ok = false;
    const qint64 pid = lines.constFirst().toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    while (lines.size() < 5)
        lines.append(QByteArray());
    if (info) {
        info->pid = pid;
        info->program = QString::fromUtf8(lines.at(1));
        info->host = QString::fromUtf8(lines.at(2));
        info->machineId = lines.at(3);
        info->bootId = lines.at(4);
    }
    return true;
}

FileRead readLockInfo(const QString &lockPath, LockInfo *info, QString *why)
{
    QByteArray bytes;
    const FileRead read = readRegularFile(lockPath, MaxLockFileSize, &bytes, why);
    if (read != FileRead::Read)
        return read;
    if (!parseLockInfo(bytes, info)) {
        setWhy(why, QStringLiteral("no process id in it"));
        return FileRead::CannotRead;
    }
    return FileRead::Read;
}

bool clearHostileLock(const QString &lockPath, QString *why)
{
    for (const QString &path : {lockPath, lockPath + RemovalSuffix}) {
        QString kind;
#ifdef Q_OS_UNIX
        struct stat status
        {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            continue;
        if (S_ISLNK(status.st_mode))
            kind = QStringLiteral("a symbolic link");
        else if (S_ISDIR(status.st_mode))
            kind = QStringLiteral("a folder");
        else if (!S_ISREG(status.st_mode))
            kind = QStringLiteral("not a regular file");
        else if (status.st_size > MaxLockFileSize)
            kind = QStringLiteral("larger than any lock");
#else
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        // A folder holds nothing but files, folders and links here; neither of them is a lock
        // being removed as it is looked at, which its own lock will wait for.
        if (info.isSymLink() || info.isJunction())
            kind = QStringLiteral("a link");
        else if (info.isDir())
            kind = QStringLiteral("a folder");
        else if (!info.isFile())
            continue;
        else if (info.size() > MaxLockFileSize)
            kind = QStringLiteral("larger than any lock");
#endif
        if (!kind.isEmpty() && !setAside(path, kind, why))
            return false;
    }
    return true;
}

bool tryLockGuarded(QLockFile &lock, const QString &lockPath, QString *why)
{
    if (why)
        why->clear();
    if (!clearHostileLock(lockPath, why) || !lock.tryLock(0))
        return false;
    // QLockFile makes its file as the umask allows; what it holds (the process, the computer,
    // its ids) is for this user. The folders the program locks in are its own, so no one else
    // can open the file before it is narrowed.
    if (!makePrivateFile(lockPath))
        qCWarning(lcPlatform).noquote() << "Cannot make the lock" << lockPath << "private";
    return true;
}

} // namespace Platform
