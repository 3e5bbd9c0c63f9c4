#include "app/recoverystore.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QUuid>

#include "app/logging.h"
#include "model/devicetype.h"
#include "model/recoveryrecord.h"
#include "model/shownname.h"
#include "platform/durablefile.h"
#include "platform/lockerror.h"
#include "platform/lockguard.h"
#include "platform/recoveryfolder.h"
#include "platform/regularfile.h"

namespace {

const QString LockSuffix = QStringLiteral(".lock");
// What a write that was cut off leaves beside its file (see DurableFile).
const QString NewFileMark = QStringLiteral(".new-");

constexpr Platform::DurableFile::Options WriteOptions = Platform::DurableFile::ReplaceLink
                                                        | Platform::DurableFile::OwnerOnly;

std::unique_ptr<QLockFile> NewLock(const QString &recoveryPath)
{
    auto lock = std::make_unique<QLockFile>(recoveryPath + LockSuffix);
    // A copy runs for days: only a lock whose process is gone is stale, never an old one.
    lock->setStaleLockTime(0);
    return lock;
}

// This computer's name as QLockFile writes it into a lock (on Windows not quite the name that
// QSysInfo gives), learnt once from a lock of this process's own in the user's own temporary
// folder. Elsewhere it is QSysInfo's, and the shared temporary folder is left alone: anyone
// may have put a pipe where the probe would be.
QString LockHostName()
{
#ifdef Q_OS_WIN
    static const QString name = [] {
        const QString path = QDir::temp().filePath(
            QStringLiteral("dalmix3-%1-host.lock").arg(QCoreApplication::applicationPid()));
        QLockFile probe(path);
        qint64 pid = 0;
        QString host;
        QString program;
        if (Platform::tryLockGuarded(probe, path) && probe.getLockInfo(&pid, &host, &program)
            && !host.isEmpty())
            return host;
        return QSysInfo::machineHostName();
    }();
    return name;
#else
    return QSysInfo::machineHostName();
#endif
}

// Takes the lock of a recovery file, with a lock that is no lock (a pipe, a link, a folder, a
// huge file) set aside first. False with `why` when such a file cannot be moved.
bool TryLock(QLockFile &lock, const QString &recoveryPath, QString *why = nullptr)
{
    return Platform::tryLockGuarded(lock, recoveryPath + LockSuffix, why);
}

// There, as a file, a link (dangling or not) or anything else.
bool Exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString SamePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QStringList Entries(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::System | QDir::Hidden
                                                 | QDir::NoDotAndDotDot);
}

struct UntakenText
{
    RecoveryStore::Untaken::Reason reason;
    const char *text;
};

const UntakenText UntakenTexts[] = {
    {RecoveryStore::Untaken::CannotRead,
     QT_TRANSLATE_NOOP("RecoveryStore",
                       "The recovery file %1 cannot be read (%2). It was left where it is.")},
    {RecoveryStore::Untaken::FolderReadOnly,
     QT_TRANSLATE_NOOP("RecoveryStore", "The recovery file %1 cannot be taken over: its folder "
                                        "cannot be written. It was left where it is.")},
    {RecoveryStore::Untaken::LockedElsewhere,
     QT_TRANSLATE_NOOP("RecoveryStore",
                       "The recovery file %1 is held by a copy of the program on the computer "
                       "%2. It was left for that copy.")},
    {RecoveryStore::Untaken::FolderUnfit,
     QT_TRANSLATE_NOOP("RecoveryStore",
                       "The recovery folder %1 is not safe: %2. No recovery files are read or "
                       "kept there.")},
};

// Reads the file, checks it whole and keeps of it only what the question shows. The bytes go
// before the next file is read, so that many large files never sit in memory together.
Platform::FileRead ReadFound(RecoveryStore::Found &found, qint64 *read, QString *why)
{
    QByteArray bytes;
    const Platform::FileRead result =
        Platform::readRegularFile(found.path, RecoveryStore::MaxFileSize, &bytes, why);
    *read = result == Platform::FileRead::TooLarge ? RecoveryStore::MaxFileSize + 1 : bytes.size();
    if (result == Platform::FileRead::TooLarge) {
        found.tooLarge = true;
        found.refusal = RecoveryRecord::Garbled;
    }
    if (result != Platform::FileRead::Read || bytes.isEmpty())
        return result;
    Protocol profile(DeviceType::Unset, false);
    if (!RecoveryRecord::FromBytes(bytes, found.record, &found.refusal))
        return result;
    if (!found.record.Restore(profile))
        found.refusal = RecoveryRecord::NoProfile;
    found.profileName = profile.commonData.name;
    found.record.document.clear();
    return result;
}

} // namespace

const QString RecoveryStore::FileSuffix = QStringLiteral(".recovery");
const QString RecoveryStore::RefusedSuffix = QStringLiteral(".refused");

QString RecoveryStore::Untaken::Text() const
{
    const auto entry = std::find_if(std::begin(UntakenTexts), std::end(UntakenTexts),
                                    [this](const UntakenText &e) { return e.reason == reason; });
    const QString text = entry == std::end(UntakenTexts) ? QString() : tr(entry->text);
    const QString file = ShownName(QDir::toNativeSeparators(path));
    return reason == FolderReadOnly ? text.arg(file) : text.arg(file, ShownName(detail));
}

RecoveryStore::RecoveryStore(const QString &folder, const QString &oldFolder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_oldFolder(oldFolder)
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

bool RecoveryStore::LockOwnFile(QString *why)
{
    if (m_lock && m_lock->isLocked())
        return true;
    if (!Platform::makePrivateFolder(m_folder, why))
        return false;
    if (!m_lock)
        m_lock = NewLock(m_path);
    QString hostile;
    if (!TryLock(*m_lock, m_path, &hostile)) {
        *why = QStringLiteral("cannot lock %1: %2")
                   .arg(m_path,
                        hostile.isEmpty() ? Platform::lockErrorText(m_lock->error()) : hostile);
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
    QString error;
    if (!LockOwnFile(&error)
        || !Platform::DurableFile::write(m_path, record.ToBytes(), &error, WriteOptions)) {
        Failed(error);
        return;
    }
    qCDebug(lcApp) << "Recovery copy kept in" << m_path;
    Succeeded();
    // The recovered changes are in this copy's own file now.
    LetAdoptedGo(true);
}

void RecoveryStore::Failed(const QString &why)
{
    qCWarning(lcApp).noquote() << "Cannot keep a recovery copy in" << m_path << ":" << why;
    if (m_failing.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this, [this, why] { emit KeepFailed(why); }, Qt::QueuedConnection);
}

void RecoveryStore::Succeeded()
{
    if (!m_failing.exchange(false))
        return;
    qCInfo(lcApp) << "Recovery copies are kept again in" << m_path;
    QMetaObject::invokeMethod(
        this, [this] { emit KeepResumed(); }, Qt::QueuedConnection);
}

void RecoveryStore::LetAdoptedGo(bool remove)
{
    if (!m_adoptedLock)
        return;
    if (remove && Exists(m_adoptedPath)) {
        if (QFile::remove(m_adoptedPath))
            qCDebug(lcApp) << "Recovered file removed:" << m_adoptedPath;
        else
            qCWarning(lcApp) << "Cannot remove the recovered file" << m_adoptedPath;
    }
    m_adoptedLock.reset();
    m_adoptedPath.clear();
}

void RecoveryStore::RemoveNow()
{
    if (Exists(m_path)) {
        if (QFile::remove(m_path))
            qCDebug(lcApp) << "Recovery copy removed from" << m_path;
        else
            qCWarning(lcApp) << "Cannot remove the recovery copy" << m_path;
    }
    if (m_lock)
        m_lock->unlock();
    LetAdoptedGo(true);
}

std::unique_ptr<QLockFile> RecoveryStore::LockFound(const QString &path,
                                                    std::vector<Untaken> *untaken)
{
    auto lock = NewLock(path);
    QString hostile;
    if (TryLock(*lock, path, &hostile))
        return lock;
    if (!hostile.isEmpty() || lock->error() != QLockFile::LockFailedError) {
        qCWarning(lcApp).noquote()
            << "Cannot lock the recovery file" << path << ":"
            << (hostile.isEmpty() ? Platform::lockErrorText(lock->error()) : hostile);
        if (untaken)
            untaken->push_back({path, Untaken::FolderReadOnly, QString()});
        return nullptr;
    }
    Platform::LockInfo info;
    if (Platform::readLockInfo(path + LockSuffix, &info) != Platform::FileRead::Read)
        return nullptr;
    const qint64 pid = info.pid;
    const QString &host = info.host;
    if (!host.isEmpty() && host.compare(LockHostName(), Qt::CaseInsensitive) != 0) {
        qCInfo(lcApp) << "The recovery file" << path << "is locked on" << host;
        if (untaken)
            untaken->push_back({path, Untaken::LockedElsewhere, host});
        return nullptr;
    }
    // This computer's name, and another machine's id: a computer of the same name that shares
    // the folder (a cloned system) holds it, as QLockFile judges too.
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (!info.machineId.isEmpty() && !machine.isEmpty() && info.machineId != machine) {
        qCInfo(lcApp) << "The recovery file" << path << "is locked on another machine named"
                      << host;
        if (untaken)
            untaken->push_back({path, Untaken::LockedElsewhere,
                                tr("%1 (another machine of that name)").arg(host)});
        return nullptr;
    }
    // No other running copy has this process's id: a copy that had it before is gone. A lock
    // that this process holds itself cannot be removed while held.
    if (pid == QCoreApplication::applicationPid() && lock->removeStaleLockFile()
        && TryLock(*lock, path)) {
        qCInfo(lcApp) << "The lock of" << path << "named this process: a stale lock";
        return lock;
    }
    // A running copy's file.
    return nullptr;
}

void RecoveryStore::MoveOldCopies()
{
    if (m_oldFolder.isEmpty() || SamePath(m_oldFolder) == SamePath(m_folder)
        || !QFileInfo(m_oldFolder).isDir())
        return;
    QString why = Platform::unfitFolderReason(m_oldFolder);
    if (!why.isEmpty()) {
        qCWarning(lcApp).noquote() << "Not moving the old recovery files:" << why;
        return;
    }
    if (!Platform::makePrivateFolder(m_folder, &why)) {
        qCWarning(lcApp).noquote() << "Cannot move the old recovery files:" << why;
        return;
    }
    const QDir old(m_oldFolder);
    for (const QString &name : Entries(m_oldFolder, QLatin1Char('*') + FileSuffix)) {
        const QString from = old.filePath(name);
        const QString to = QDir(m_folder).filePath(name);
        // Only what a copy wrote: anything else stays where it is.
        if (QFileInfo(from).isSymLink() || !QFileInfo(from).isFile() || Exists(to))
            continue;
        const auto lock = NewLock(from);
        if (!TryLock(*lock, from))
            continue;
        if (!QFile::rename(from, to)) {
            qCWarning(lcApp) << "Cannot move the old recovery file" << from << "to" << m_folder;
            continue;
        }
        Platform::makePrivateFile(to);
        qCInfo(lcApp) << "Old recovery file moved from" << from << "to" << to;
    }
    // Gone when nothing else is in them.
    old.rmdir(old.absolutePath());
    QDir().rmdir(QFileInfo(old.absolutePath()).absolutePath());
}

void RecoveryStore::RemoveLeftovers()
{
    for (const QString &folder : {m_oldFolder, m_folder}) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString &name :
             Entries(folder, QLatin1Char('*') + FileSuffix + NewFileMark + QLatin1Char('*'))) {
            const QString base = dir.filePath(name.left(name.lastIndexOf(NewFileMark)));
            if (SamePath(base) == SamePath(m_path))
                continue;
            // Its writer's lock: held, the write may be going on.
            const auto lock = LockFound(base, nullptr);
            if (!lock)
                continue;
            if (QFile::remove(dir.filePath(name)))
                qCInfo(lcApp) << "Removed the unfinished recovery write" << dir.filePath(name);
            else
                qCWarning(lcApp) << "Cannot remove the unfinished recovery write"
                                 << dir.filePath(name);
        }
    }
}

std::vector<RecoveryStore::Found> RecoveryStore::TakeOrphans(std::vector<Untaken> *untaken,
                                                             int *left)
{
    if (left)
        *left = 0;
    // Files that anyone could have planted or swapped: none is offered, none written there.
    const QString unfit = Platform::unfitFolderReason(m_folder);
    if (!unfit.isEmpty()) {
        qCWarning(lcApp).noquote() << "Not using the recovery folder:" << unfit;
        if (untaken)
            untaken->push_back({m_folder, Untaken::FolderUnfit, unfit});
        // Said now, not again at the first copy that cannot be kept.
        m_failing = true;
        return {};
    }
    RemoveLeftovers();
    MoveOldCopies();
    // A folder that an earlier version left open to all.
    QString why;
    if (QFileInfo(m_folder).isDir() && !Platform::makePrivateFolder(m_folder, &why))
        qCWarning(lcApp).noquote() << "Recovery folder:" << why;
    for (const QString &renamed : Platform::giveReadableNames(m_folder, FileSuffix))
        qCInfo(lcApp) << "Recovery file with a name the system cannot decode renamed to" << renamed;
    std::vector<Found> found;
    const QFileInfoList files = QDir(m_folder).entryInfoList(
        {QLatin1Char('*') + FileSuffix},
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
        QDir::Time | QDir::Reversed);
    qint64 readBytes = 0;
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        if (SamePath(path) == SamePath(m_path))
            continue;
        if (readBytes >= MaxStartBytes || int(found.size()) >= MaxStartFiles) {
            // Locked by no one and unread: a later start looks at it.
            if (left)
                ++*left;
            continue;
        }
        auto lock = LockFound(path, untaken);
        // Held by a running copy: its file, not ours to offer.
        if (!lock)
            continue;
        Found orphan{path, file.lastModified(), std::move(lock), {}, {}, RecoveryRecord::NotRefused,
                     false};
        qint64 read = 0;
        switch (ReadFound(orphan, &read, &why)) {
        case Platform::FileRead::Read:
            break;
        case Platform::FileRead::Missing:
            // Its copy removed it just before letting the lock go.
            continue;
        case Platform::FileRead::NotRegular:
            qCWarning(lcApp).noquote()
                << "Setting the recovery file" << path << "aside unread:" << why;
            SetAside(std::move(orphan));
            continue;
        case Platform::FileRead::CannotRead:
            qCWarning(lcApp).noquote() << "Cannot read the recovery file" << path << ":" << why;
            if (untaken)
                untaken->push_back({path, Untaken::CannotRead, why});
            continue;
        case Platform::FileRead::TooLarge:
            break;
        }
        readBytes += read;
        if (read == 0) {
            // A copy that was cut off before its first byte: nothing to offer.
            qCInfo(lcApp) << "Removing the empty recovery file" << path;
            Discard(std::move(orphan));
            continue;
        }
        found.push_back(std::move(orphan));
    }
    if (left && *left > 0)
        qCInfo(lcApp) << *left << "recovery files are left for a later start";
    return found;
}

bool RecoveryStore::Load(const Found &found, Protocol &profile, RecoveryRecord::Refusal *refusal)
{
    QByteArray bytes;
    RecoveryRecord record;
    *refusal = RecoveryRecord::Garbled;
    if (Platform::readRegularFile(found.path, MaxFileSize, &bytes) != Platform::FileRead::Read
        || !RecoveryRecord::FromBytes(bytes, record, refusal))
        return false;
    if (!record.Restore(profile)) {
        *refusal = RecoveryRecord::NoProfile;
        return false;
    }
    return true;
}

void RecoveryStore::Adopt(Found found)
{
    WaitForWrites();
    LetAdoptedGo(false);
    m_adoptedPath = found.path;
    m_adoptedLock = std::move(found.lock);
}

void RecoveryStore::Discard(Found found)
{
    if (!QFile::remove(found.path))
        qCWarning(lcApp) << "Cannot remove the recovery file" << found.path;
}

QString RecoveryStore::SetAside(Found found)
{
    QString target = found.path + RefusedSuffix;
    for (int n = 2; Exists(target); ++n)
        target = found.path + QLatin1Char('-') + QString::number(n) + RefusedSuffix;
    // QFile does not rename a link whose target is gone; the system does.
    if (!QFile::rename(found.path, target) && !Platform::replaceFile(found.path, target)) {
        qCWarning(lcApp) << "Cannot set the recovery file" << found.path << "aside";
        return found.path;
    }
    qCInfo(lcApp) << "Recovery file set aside as" << target;
    return target;
}
