#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include "platform/regularfile.h"

namespace Platform {

// Far above what a lock holds: a process id, a program name, a host name and two ids, a line
// each. A larger file in a lock's place is no lock.
constexpr qint64 MaxLockFileSize = 4096;

// What QLockFile writes into a lock.
struct LockInfo
{
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
};

// The lock's lines as QLockFile writes them (older locks end after the host name). False when
// the bytes are no lock: no process id on the first line.
bool parseLockInfo(const QByteArray &bytes, LockInfo *info);

// Reads a lock with readRegularFile's care; `info` is set only when a lock was read.
FileRead readLockInfo(const QString &lockPath, LockInfo *info, QString *why = nullptr);

// QLockFile opens a lock it finds to judge whether it is stale, following a link, blocking on a
// named pipe and reading without limit; so does the `<lock>.rmlock` it takes to remove one, and
// QSettings locks `<file>.lock` the same way. This looks at both without opening them: a link,
// a named pipe, a device, a socket, a folder or a file larger than any lock is renamed to
// `<name>.refused` with a log line, so that the lock counts as stale. False, with `why`, when
// such a file is there and cannot be moved: the lock must then count as held.
bool clearHostileLock(const QString &lockPath, QString *why = nullptr);

// clearHostileLock, then lock.tryLock(0) on lockPath (the path the lock was made with). A lock
// made here is the user's alone (0600) whatever the umask. False also when a hostile file
// stays; `why` is then set, and left empty when the lock is only held or cannot be made.
bool tryLockGuarded(QLockFile &lock, const QString &lockPath, QString *why = nullptr);

} // namespace Platform
