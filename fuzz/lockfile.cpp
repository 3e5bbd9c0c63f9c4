// A lock file as anyone may leave it beside a recovery copy, the settings or the recent
// connections: its lines are read with a limit, and the lock is then taken over or left as
// held, never waited on. A lock that is taken reads back as this process's own.

#include <cstddef>
#include <cstdint>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include "fuzzsupport.h"
#include "platform/lockguard.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    Initialize((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Bytes(data, size);
    const QString path = ScratchPath(QStringLiteral("fuzzed.lock"));
    QDir(path + QStringLiteral(".refused")).removeRecursively();
    QFile::remove(path + QStringLiteral(".refused"));
    WriteFile(path, input);

    Platform::LockInfo parsed;
    const bool isLock = Platform::parseLockInfo(input, &parsed);
    Check(!isLock || parsed.pid > 0, "a lock parsed without a process id");
    Platform::LockInfo read;
    const Platform::FileRead result = Platform::readLockInfo(path, &read);
    if (input.size() > Platform::MaxLockFileSize) {
        Check(result == Platform::FileRead::TooLarge, "a lock larger than any read whole");
    } else {
        Check((result == Platform::FileRead::Read) == isLock, "the read and the parse differ");
        Check(!isLock
                  || (read.pid == parsed.pid && read.host == parsed.host
                      && read.machineId == parsed.machineId),
              "the read lock is not the parsed one");
    }

    QLockFile lock(path);
    QString why;
    if (Platform::tryLockGuarded(lock, path, &why)) {
        Platform::LockInfo own;
        Check(Platform::readLockInfo(path, &own) == Platform::FileRead::Read
                  && own.pid == QCoreApplication::applicationPid(),
              "a lock taken over does not name this process");
        lock.unlock();
    } else {
        Check(why.isEmpty() == (input.size() <= Platform::MaxLockFileSize),
              "a regular lock of a lock's size refused as hostile");
    }
    QFile::remove(path);
    return 0;
}
