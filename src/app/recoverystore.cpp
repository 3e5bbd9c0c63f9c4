#include "app/recoverystore.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include "app/logging.h"
#include "model/recoveryrecord.h"
#include "platform/durablefile.h"

namespace {

const QString LockSuffix = QStringLiteral(".lock");

std::unique_ptr<QLockFile> NewLock(const QString &recoveryPath)
{
    auto lock = std::make_unique<QLockFile>(recoveryPath + LockSuffix);
    // A copy runs for days: only a lock whose process is gone is stale, never an old one.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

const QString RecoveryStore::FileSuffix = QStringLiteral(".recovery");
const QString RecoveryStore::RefusedSuffix = QStringLiteral(".refused");

RecoveryStore::RecoveryStore(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_path(QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + FileSuffix))
{
    m_thread.setMaxThreadCount(1);
    // The thread waits for the next write instead of starting anew for each.
    m_thread.setExpiryTimeout(-1);
}

RecoveryStore::~RecoveryStore()
{
    WaitForWrites();
}

void RecoveryStore::Keep(const Protocol &profile)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    m_thread.start([this, profile, now] { WriteNow(profile, now); });
}

void RecoveryStore::Forget()
{
    m_thread.start([this] { RemoveNow(); });
}

void RecoveryStore::WaitForWrites()
{
    m_thread.waitForDone();
}

bool RecoveryStore::LockOwnFile()
{
    if (m_lock && m_lock->isLocked())
        return true;
    if (!QDir().mkpath(m_folder)) {
        qCWarning(lcApp) << "Cannot keep a recovery copy: cannot make the folder" << m_folder;
        return false;
    }
    if (!m_lock)
        m_lock = NewLock(m_path);
    if (!m_lock->tryLock(0)) {
        qCWarning(lcApp) << "Cannot keep a recovery copy: cannot lock" << m_lock->error() << "in"
                         << m_folder;
        return false;
    }
    return true;
}

void RecoveryStore::WriteNow(const Protocol &profile, const QDateTime &time)
{
    const RecoveryRecord record = RecoveryRecord::FromProfile(profile, time);
    if (record.document.isEmpty()) {
        qCWarning(lcApp) << "Cannot keep a recovery copy: the profile gives no document";
        return;
    }
    if (!LockOwnFile())
        return;
    QString error;
    if (!Platform::DurableFile::write(m_path, record.ToBytes(), &error)) {
        qCWarning(lcApp) << "Cannot keep a recovery copy in" << m_path << ":" << error;
        return;
    }
    qCDebug(lcApp) << "Recovery copy kept in" << m_path;
}

void RecoveryStore::RemoveNow()
{
    if (QFile::exists(m_path)) {
        if (QFile::remove(m_path))
            qCDebug(lcApp) << "Recovery copy removed from" << m_path;
        else
            qCWarning(lcApp) << "Cannot remove the recovery copy" << m_path;
    }
    if (m_lock)
        m_lock->unlock();
}

std::vector<RecoveryStore::Found> RecoveryStore::TakeOrphans()
{
    std::vector<Found> found;
    const QFileInfoList files = QDir(m_folder).entryInfoList({QLatin1Char('*') + FileSuffix},
                                                             QDir::Files | QDir::Hidden,
                                                             QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        if (QDir::cleanPath(path) == QDir::cleanPath(QFileInfo(m_path).absoluteFilePath()))
            continue;
        auto lock = NewLock(path);
        // Held by a running copy: its file, not ours to offer.
        if (!lock->tryLock(0))
            continue;
        // Its copy may have removed it just before letting the lock go.
        if (!QFileInfo::exists(path))
            continue;
        found.push_back({path, file.lastModified(), std::move(lock)});
    }
    return found;
}

void RecoveryStore::Adopt(Found found)
{
    WaitForWrites();
    if (QFile::exists(m_path))
        QFile::remove(m_path);
    if (m_lock)
        m_lock->unlock();
    m_path = found.path;
    m_lock = std::move(found.lock);
}

void RecoveryStore::Discard(Found found)
{
    if (!QFile::remove(found.path))
        qCWarning(lcApp) << "Cannot remove the recovery file" << found.path;
}

QString RecoveryStore::SetAside(Found found)
{
    QString target = found.path + RefusedSuffix;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = found.path + QLatin1Char('-') + QString::number(n) + RefusedSuffix;
    if (!QFile::rename(found.path, target)) {
        qCWarning(lcApp) << "Cannot set the recovery file" << found.path << "aside";
        return found.path;
    }
    qCInfo(lcApp) << "Recovery file set aside as" << target;
    return target;
}
