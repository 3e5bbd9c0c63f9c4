#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "app/recoverystore.h"
#include "communication/recentconnections.h"
#include "model/devicetype.h"
#include "model/recoveryrecord.h"
#include "platform/recoveryfolder.h"
#include "support/childprocess.h"
#include "support/heldback.h"

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

Protocol Named(const QString &name)
{
    Protocol profile(DeviceType::WeightDisplay, false);
    profile.commonData.name = name;
    return profile;
}

QString KeptName(const QString &path)
{
    QFile file(path);
    RecoveryRecord record;
    Protocol profile(DeviceType::Unset, false);
    if (!file.open(QIODevice::ReadOnly)
        || !RecoveryRecord::FromBytes(file.readAll(), record, nullptr) || !record.Restore(profile))
        return QString();
    return profile.commonData.name;
}

// For the run of unreachableSeenByItsUser that unreachableOrphanIsReported starts: the folder,
// the reason expected and the file, a line each.
const char UnreachableVariable[] = "RECOVERYSTORE_UNREACHABLE";
// For the run as nobody of the read-only folder row: the folder.
const char ReadOnlyVariable[] = "RECOVERYSTORE_READ_ONLY_FOLDER";

// What keeps the copies from being written.
enum WriteFault { NoFolder, FullDisk, ReadOnlyFolder };

QString Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// What a store of a copy that ended without a clean close leaves: its file, kept.
QString LeftByEndedCopy(const QString &folder, const QString &name)
{
    RecoveryStore ended(folder);
    ended.Keep(Named(name));
    ended.WaitForWrites();
    return ended.FilePath();
}

// This computer's name in the locks it writes.
QString LockHost()
{
    QTemporaryDir dir;
    QLockFile lock(dir.filePath(QStringLiteral("probe.lock")));
    qint64 pid = 0;
    QString host;
    QString program;
    return lock.tryLock(0) && lock.getLockInfo(&pid, &host, &program) ? host : QString();
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifdef Q_OS_UNIX
// The orphans, looked for on a thread of their own: a file that blocks the start fails the
// test instead of hanging it.
std::vector<RecoveryStore::Found> TakeWithin(RecoveryStore &store,
                                             std::vector<RecoveryStore::Untaken> *untaken)
{
    std::vector<RecoveryStore::Found> found;
    std::unique_ptr<QThread> thread(
        QThread::create([&store, &found, untaken] { found = store.TakeOrphans(untaken); }));
    thread->start();
    if (!thread->wait(20000))
        qFatal("Looking for recovery files did not end: a file in the folder holds the start");
    return found;
}

// The built program, running until the value goes; then killed, as a crash ends it.
class StartedProgram
{
public:
    StartedProgram()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(DALMIX_PROGRAM), QStringList());
    }
    ~StartedProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;
    QProcess &Process() { return m_process; }

private:
    QProcess m_process;
};

mode_t Mode(const QString &path)
{
    struct stat status
    {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                      : mode_t(-1);
}

// The umask of one test, the old one back afterwards.
class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_previous(::umask(mask))
    {}
    ~Umask() { ::umask(m_previous); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_previous;
};
#endif

} // namespace

// The recovery files of one folder, without a window: each store keeps and forgets its own
// file, and finds only the files whose copy is gone.
class TestRecoveryStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void keptUntilForgotten();
    void liveStoreFileIsNotFound();
    void foundFileIsDiscardedSetAsideOrAdopted();
    void adoptedFileOutlivesAQueuedForget();
    void storeGoneWithChangesKeepsItsFile();
    void hostileFileIsSetAsideUnread_data();
    void hostileFileIsSetAsideUnread();
    void emptyFileIsRemovedUnasked();
    void hostileFilesDoNotHoldTheStart();
    void oversizedFileIsNotRead();
    void largeFilesAreReadOneAtATime();
    void unreachableOrphanIsReported_data();
    void unreachableOrphanIsReported();
    void unreachableSeenByItsUser();
    void lockOfAnotherComputerIsReported();
    void lockWithThisProcessIdIsStale();
    void killedWriteLeftoverIsRemoved();
    void copiesArePrivate_data();
    void copiesArePrivate();
    void linkAtOwnPathIsNotWrittenThrough();
    void failingWritesAreSignalledOnce_data();
    void failingWritesAreSignalledOnce();
    void copiesLiveInTheProgramsDataFolder();
    void oldFolderCopiesAreMoved();
    void programMovesOldCopiesAtItsStart();

private:
    QTemporaryDir m_dir;
};

void TestRecoveryStore::keptUntilForgotten()
{
    RecoveryStore store(m_dir.filePath(QStringLiteral("keep")));
    QVERIFY(!QFile::exists(store.FilePath()));
    store.Keep(Named(QStringLiteral("first")));
    store.Keep(Named(QStringLiteral("second")));
    store.WaitForWrites();
    QCOMPARE(KeptName(store.FilePath()), QStringLiteral("second"));
    QVERIFY(QFile::exists(store.FilePath() + QStringLiteral(".lock")));
    store.Forget();
    store.WaitForWrites();
    QVERIFY(QDir(store.Folder()).entryList(QDir::Files).isEmpty());
}

void TestRecoveryStore::liveStoreFileIsNotFound()
{
    const QString folder = m_dir.filePath(QStringLiteral("live"));
    RecoveryStore running(folder);
    running.Keep(Named(QStringLiteral("running")));
    running.WaitForWrites();
    RecoveryStore starting(folder);
    QVERIFY(starting.TakeOrphans().empty());
    QVERIFY(QFile::exists(running.FilePath()));
}

void TestRecoveryStore::foundFileIsDiscardedSetAsideOrAdopted()
{
    const QString folder = m_dir.filePath(QStringLiteral("found"));
    QStringList left;
    for (const QString &name :
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
        RecoveryStore ended(folder);
        ended.Keep(Named(name));
        ended.WaitForWrites();
        left << ended.FilePath();
    }
    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Found> found = starting.TakeOrphans();
    QCOMPARE(int(found.size()), 3);
    // While this store holds them, another start finds none of them.
    QVERIFY(RecoveryStore(folder).TakeOrphans().empty());

    RecoveryStore::Discard(std::move(found[0]));
    QVERIFY(!QFile::exists(left.at(0)));
    const QString aside = RecoveryStore::SetAside(std::move(found[1]));
    QVERIFY(aside.endsWith(RecoveryStore::RefusedSuffix));
    QCOMPARE(KeptName(aside), QStringLiteral("two"));
    starting.Adopt(std::move(found[2]));
    // Not written to: the recovered file stays until this copy's own file holds its changes.
    QVERIFY(starting.FilePath() != left.at(2));
    QVERIFY(QFile::exists(left.at(2)));
    starting.Keep(Named(QStringLiteral("three, recovered and edited")));
    starting.WaitForWrites();
    QCOMPARE(KeptName(starting.FilePath()), QStringLiteral("three, recovered and edited"));
    QVERIFY(!QFile::exists(left.at(2)));
    QVERIFY(RecoveryStore(folder).TakeOrphans().empty());
}

void TestRecoveryStore::adoptedFileOutlivesAQueuedForget()
{
    if (!HeldBack::Supported())
        QSKIP("holding the store's thread back needs Linux's idle scheduling class");
    const QString folder = m_dir.filePath(QStringLiteral("adopted"));
    QString left;
    {
        RecoveryStore ended(folder);
        ended.Keep(Named(QStringLiteral("ended")));
        ended.WaitForWrites();
        left = ended.FilePath();
    }
    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Found> found = starting.TakeOrphans();
    QCOMPARE(int(found.size()), 1);
    {
        // The store's thread, made now, shares this thread's processor in the idle class: what
        // is queued to it waits until this thread sleeps.
        const HeldBack::OneProcessor one;
        QVERIFY(one.IsSet());
        QVERIFY(HeldBack::SetIdle(true));
        starting.Keep(Named(QStringLiteral("before the recovery")));
        if (!HeldBack::SetIdle(false))
            QSKIP("this user may not leave the idle scheduling class again");
        starting.WaitForWrites();
        // A forget still queued as the user takes the recovered changes.
        starting.Forget();
        starting.Adopt(std::move(found[0]));
        starting.WaitForWrites();
    }
    QVERIFY2(QFile::exists(left), "the queued forget took the adopted file");
    starting.Keep(Named(QStringLiteral("recovered")));
    starting.WaitForWrites();
    QVERIFY(!QFile::exists(left));
}

void TestRecoveryStore::storeGoneWithChangesKeepsItsFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("gone"));
    QString path;
    {
        RecoveryStore store(folder);
        store.Keep(Named(QStringLiteral("unsaved")));
        path = store.FilePath();
    }
    QCOMPARE(KeptName(path), QStringLiteral("unsaved"));
    RecoveryStore next(folder);
    std::vector<RecoveryStore::Found> found = next.TakeOrphans();
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().path, path);
}

void TestRecoveryStore::hostileFileIsSetAsideUnread_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to a named pipe") << "link to fifo";
    QTest::newRow("link to an endless device") << "link to /dev/zero";
    QTest::newRow("link to a record outside the folder") << "link to record";
    QTest::newRow("dangling link") << "dangling link";
    QTest::newRow("folder") << "folder";
}

void TestRecoveryStore::hostileFileIsSetAsideUnread()
{
#ifndef Q_OS_UNIX
    QSKIP("named pipes and links of this kind are Unix files");
#else
    QFETCH(QString, kind);
    const QString folder = m_dir.filePath(QStringLiteral("hostile"));
    QDir(folder).removeRecursively();
    const QString whole = LeftByEndedCopy(folder, QStringLiteral("whole"));
    const QString hostile =
        QDir(folder).filePath(QStringLiteral("hostile") + RecoveryStore::FileSuffix);
    const QString fifo = m_dir.filePath(QStringLiteral("pipe"));
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString outside =
        LeftByEndedCopy(m_dir.filePath(QStringLiteral("outside")), QStringLiteral("outside"));
    const QByteArray outsideBytes = Bytes(outside);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(hostile).constData(), 0600), 0);
    else if (kind == QLatin1String("link to fifo"))
        QVERIFY(QFile::link(fifo, hostile));
    else if (kind == QLatin1String("link to /dev/zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), hostile));
    else if (kind == QLatin1String("link to record"))
        QVERIFY(QFile::link(outside, hostile));
    else if (kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("nothing")), hostile));
    else
        QVERIFY(QDir().mkpath(hostile));

    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Untaken> untaken;
    std::vector<RecoveryStore::Found> found = TakeWithin(starting, &untaken);
    // The start goes on with the whole file; the other is out of the way, not offered again.
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().path, whole);
    QVERIFY(untaken.empty());
    const QFileInfo aside(hostile + RecoveryStore::RefusedSuffix);
    QVERIFY(aside.exists() || aside.isSymLink());
    QVERIFY(!QFileInfo(hostile).exists() && !QFileInfo(hostile).isSymLink());
    QCOMPARE(Bytes(outside), outsideBytes);
    found.clear();
    QVERIFY(TakeWithin(starting, nullptr).size() == 1);
#endif
}

void TestRecoveryStore::emptyFileIsRemovedUnasked()
{
    const QString folder = m_dir.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(folder));
    const QString empty =
        Write(QDir(folder).filePath(QStringLiteral("cut-off") + RecoveryStore::FileSuffix), {});
    QVERIFY(!empty.isEmpty());
    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Untaken> untaken;
    QVERIFY(starting.TakeOrphans(&untaken).empty());
    QVERIFY(untaken.empty());
    QVERIFY(!QFile::exists(empty));
    QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The program itself, started on a recovery folder of such files: it sets them aside and hears
// a SIGTERM, where it used to wait on the pipe's open or read the device without end.
void TestRecoveryStore::hostileFilesDoNotHoldTheStart()
{
#ifndef Q_OS_UNIX
    QSKIP("named pipes, devices and SIGTERM are Unix ones here");
#else
    const QDir folder(Platform::recoveryFolder());
    QVERIFY(QDir(folder).removeRecursively() && QDir().mkpath(folder.path()));
    const QString fifo = m_dir.filePath(QStringLiteral("start-pipe"));
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto hostile = [&folder](const char *name) {
        return folder.filePath(QLatin1String(name) + RecoveryStore::FileSuffix);
    };
    QCOMPARE(::mkfifo(QFile::encodeName(hostile("pipe")).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, hostile("link-to-pipe")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), hostile("link-to-zero")));
    QVERIFY(QDir().mkpath(hostile("folder")));
    QVERIFY(!Write(hostile("empty"), {}).isEmpty());

    StartedProgram started;
    QProcess &program = started.Process();
    QVERIFY(program.waitForStarted());
    const QStringList aside = {QStringLiteral("*") + RecoveryStore::RefusedSuffix};
    QTRY_COMPARE_WITH_TIMEOUT(folder.entryList(aside, QDir::AllEntries | QDir::System).size(), 4,
                              60000);
    QTRY_VERIFY(!QFile::exists(hostile("empty")));
    QVERIFY(program.state() == QProcess::Running);
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY2(program.waitForFinished(60000), "the program did not hear SIGTERM");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(folder
                 .entryList({QLatin1Char('*') + RecoveryStore::FileSuffix},
                            QDir::AllEntries | QDir::System)
                 .size(),
             0);
#endif
}

void TestRecoveryStore::oversizedFileIsNotRead()
{
    const QString folder = m_dir.filePath(QStringLiteral("large"));
    QVERIFY(QDir().mkpath(folder));
    const QString large =
        QDir(folder).filePath(QStringLiteral("large") + RecoveryStore::FileSuffix);
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(RecoveryStore::MaxFileSize + 1));
    file.close();
    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Found> found = starting.TakeOrphans();
    QCOMPARE(int(found.size()), 1);
    QVERIFY(found.front().tooLarge);
    QCOMPARE(found.front().refusal, RecoveryRecord::Garbled);
}

#ifdef Q_OS_LINUX
// The most memory the built program held (VmHWM) once its start set aside the first of count
// damaged files of the largest size read, sparse so that they cost no disk; -1 when it did not.
static qint64 PeakOfStartOn(int count)
{
    QDir folder(Platform::recoveryFolder());
    if (!folder.removeRecursively() || !QDir().mkpath(folder.path()))
        return -1;
    for (int i = 0; i < count; ++i) {
        QFile file(folder.filePath(QStringLiteral("large-%1").arg(i) + RecoveryStore::FileSuffix));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(RecoveryStore::MaxFileSize))
            return -1;
    }
    // Memory that the sanitizer keeps back after a free would count as held.
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", sanitizer + ":quarantine_size_mb=0");
    StartedProgram started;
    qputenv("ASAN_OPTIONS", sanitizer);
    QProcess &program = started.Process();
    const QStringList aside = {QStringLiteral("*") + RecoveryStore::RefusedSuffix};
    if (!program.waitForStarted()
        || !QTest::qWaitFor([&] { return !folder.entryList(aside, QDir::Files).isEmpty(); }, 60000))
        return -1;
    QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    return -1;
}
#endif

// The program started on a folder of many large damaged files reads them one at a time and
// keeps none of their bytes: it holds no more than a start on one such file does.
void TestRecoveryStore::largeFilesAreReadOneAtATime()
{
#ifndef Q_OS_LINUX
    QSKIP("a process's peak memory is read from /proc here");
#else
    const qint64 one = PeakOfStartOn(1);
    QVERIFY(one > 0);
    const qint64 many = PeakOfStartOn(16);
    QVERIFY(many > 0);
    QVERIFY2(
        many < one + 2 * RecoveryStore::MaxFileSize,
        qPrintable(
            QStringLiteral("%1 MiB on one file, %2 MiB on 16").arg(one >> 20).arg(many >> 20)));
#endif
}

// An orphan that this user can reach but not take: another user's file, a folder that cannot
// be written. Run by the user "nobody" where the tests run as root, since root reads and writes
// whatever the permissions say.
void TestRecoveryStore::unreachableOrphanIsReported_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("reason");
    QTest::newRow("another user's file") << true << int(RecoveryStore::Untaken::CannotRead);
    QTest::newRow("folder that cannot be written")
        << false << int(RecoveryStore::Untaken::FolderReadOnly);
}

void TestRecoveryStore::unreachableOrphanIsReported()
{
#ifndef Q_OS_UNIX
    QSKIP("file modes and other users are Unix ones here");
#else
    QFETCH(bool, folderWritable);
    QFETCH(int, reason);
    const bool root = ::geteuid() == 0;
    if (root && !NobodyExists())
        QSKIP("running as root without a user nobody to read as");
    // Below /tmp, where another user can reach it.
    QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/recoverystore-XXXXXX"));
    QVERIFY(shared.isValid());
    QVERIFY(QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner
                                                     | QFile::ExeOwner | QFile::ReadOther
                                                     | QFile::ExeOther));
    const QString folder = QDir(shared.path()).filePath(QStringLiteral("recovery"));
    const QString path = LeftByEndedCopy(folder, QStringLiteral("unreachable"));
    const QByteArray bytes = Bytes(path);
    if (folderWritable) {
        // The file of a run as root in the user's own folder.
        if (root)
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), NobodyId, NobodyId), 0);
        QVERIFY(QFile::setPermissions(path, root ? QFile::ReadOwner | QFile::WriteOwner
                                                 : QFileDevice::Permissions()));
    } else {
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther));
    }

    const QString expected =
        QStringList{folder, QString::number(reason), path}.join(QLatin1Char('\n'));
    qputenv(UnreachableVariable, expected.toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv(UnreachableVariable); });
    if (root) {
        const QString home = QDir(shared.path()).filePath(QStringLiteral("nobody"));
        QCOMPARE(RunTestAsNobody(QStringLiteral("unreachableSeenByItsUser"), home), 0);
    } else {
        unreachableSeenByItsUser();
        if (QTest::currentTestFailed())
            return;
    }
    // Left as it was, under its own name.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(Bytes(path), bytes);
    QCOMPARE(QDir(folder).entryList({QLatin1Char('*') + RecoveryStore::RefusedSuffix}).size(), 0);
#endif
}

void TestRecoveryStore::unreachableSeenByItsUser()
{
    const QStringList expected = qEnvironmentVariable(UnreachableVariable).split(QLatin1Char('\n'));
    if (expected.size() != 3)
        QSKIP("the look at an unreachable orphan that unreachableOrphanIsReported starts");
    RecoveryStore starting(expected.at(0));
    std::vector<RecoveryStore::Untaken> untaken;
    QVERIFY(starting.TakeOrphans(&untaken).empty());
    QCOMPARE(int(untaken.size()), 1);
    QCOMPARE(int(untaken.front().reason), expected.at(1).toInt());
    QCOMPARE(untaken.front().path, expected.at(2));
    const QString text = untaken.front().Text();
    QVERIFY2(text.contains(QStringLiteral("left where it is")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("damaged")), qPrintable(text));
}

void TestRecoveryStore::lockOfAnotherComputerIsReported()
{
    const QString folder = m_dir.filePath(QStringLiteral("shared home"));
    const QString path = LeftByEndedCopy(folder, QStringLiteral("elsewhere"));
    const QString other = QStringLiteral("not-") + LockHost();
    QVERIFY(!Write(path + QStringLiteral(".lock"),
                   QStringLiteral("4242\ndalmix3\n%1\n").arg(other).toUtf8())
                 .isEmpty());
    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Untaken> untaken;
    QVERIFY(starting.TakeOrphans(&untaken).empty());
    QCOMPARE(int(untaken.size()), 1);
    QCOMPARE(untaken.front().reason, RecoveryStore::Untaken::LockedElsewhere);
    QCOMPARE(untaken.front().path, path);
    QVERIFY2(untaken.front().Text().contains(other), qPrintable(untaken.front().Text()));
    QVERIFY(QFile::exists(path + QStringLiteral(".lock")));
}

void TestRecoveryStore::lockWithThisProcessIdIsStale()
{
    const QString folder = m_dir.filePath(QStringLiteral("same id"));
    const QString path = LeftByEndedCopy(folder, QStringLiteral("crashed"));
    // The lock of a copy that had this process's id before it was killed: what this process
    // writes into a lock, without the lock held.
    const QString sample = m_dir.filePath(QStringLiteral("sample.lock"));
    {
        QLockFile lock(sample);
        QVERIFY(lock.tryLock(0));
        QVERIFY(!Write(path + QStringLiteral(".lock"), Bytes(sample)).isEmpty());
    }
    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Found> found = starting.TakeOrphans();
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().path, path);
    QCOMPARE(KeptName(path), QStringLiteral("crashed"));
}

void TestRecoveryStore::killedWriteLeftoverIsRemoved()
{
    const QString folder = m_dir.filePath(QStringLiteral("killed"));
    const QString path = LeftByEndedCopy(folder, QStringLiteral("killed"));
    const QByteArray half = Bytes(path).left(100);
    // What a writer killed between its new file and the rename leaves, with its stale lock.
    const QString leftover = Write(path + QStringLiteral(".new-1x2y3z"), half);
    QVERIFY(!leftover.isEmpty());
    QProcess gone;
    // A program that ends at once: this test program listing its functions.
    gone.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gone.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
    QVERIFY(gone.waitForStarted());
    const qint64 deadId = gone.processId();
    QVERIFY(gone.waitForFinished());
    QVERIFY(!Write(path + QStringLiteral(".lock"),
                   QStringLiteral("%1\ndalmix3\n%2\n").arg(deadId).arg(LockHost()).toUtf8())
                 .isEmpty());
    // A running copy's write in progress stays.
    RecoveryStore running(folder);
    running.Keep(Named(QStringLiteral("running")));
    running.WaitForWrites();
    const QString writing = Write(running.FilePath() + QStringLiteral(".new-4a5b6c"), half);

    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Found> found = starting.TakeOrphans();
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().path, path);
    QVERIFY(!QFile::exists(leftover));
    QVERIFY(QFile::exists(writing));
}

void TestRecoveryStore::copiesArePrivate_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("umask 022") << 0022;
    QTest::newRow("umask 000") << 0000;
}

void TestRecoveryStore::copiesArePrivate()
{
#ifndef Q_OS_UNIX
    QSKIP("on Windows the user's own data folder keeps the copies private");
#else
    QFETCH(int, mask);
    const Umask withMask{mode_t(mask)};
    const QString folder = m_dir.filePath(QStringLiteral("private%1").arg(mask));
    RecoveryStore store(folder);
    store.Keep(Named(QStringLiteral("private")));
    store.WaitForWrites();
    QCOMPARE(Mode(folder), mode_t(0700));
    QCOMPARE(Mode(store.FilePath()), mode_t(0600));
    store.Keep(Named(QStringLiteral("still private")));
    store.WaitForWrites();
    QCOMPARE(Mode(store.FilePath()), mode_t(0600));

    // A folder that an earlier version left open to all.
    const QString open = m_dir.filePath(QStringLiteral("open%1").arg(mask));
    QVERIFY(QDir().mkpath(open));
    QVERIFY(::chmod(QFile::encodeName(open).constData(), 0755) == 0);
    RecoveryStore later(open);
    later.Keep(Named(QStringLiteral("later")));
    later.WaitForWrites();
    QCOMPARE(Mode(open), mode_t(0700));
    QCOMPARE(Mode(later.FilePath()), mode_t(0600));
#endif
}

void TestRecoveryStore::linkAtOwnPathIsNotWrittenThrough()
{
    const QString folder = m_dir.filePath(QStringLiteral("link"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = Write(m_dir.filePath(QStringLiteral("elsewhere.txt")), "not yours");
    RecoveryStore store(folder);
    if (!QFile::link(target, store.FilePath()))
        QSKIP("this system makes no links here");
    store.Keep(Named(QStringLiteral("own file")));
    store.WaitForWrites();
    QCOMPARE(Bytes(target), QByteArray("not yours"));
    QVERIFY(!QFileInfo(store.FilePath()).isSymLink());
    QCOMPARE(KeptName(store.FilePath()), QStringLiteral("own file"));
}

void TestRecoveryStore::failingWritesAreSignalledOnce_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("no folder can be made") << int(NoFolder);
#ifdef Q_OS_UNIX
    QTest::newRow("full disk") << int(FullDisk);
    QTest::newRow("read-only folder") << int(ReadOnlyFolder);
#endif
}

void TestRecoveryStore::failingWritesAreSignalledOnce()
{
    QFETCH(int, fault);
    const QString base = m_dir.filePath(QStringLiteral("failing%1").arg(fault));
    QVERIFY(QDir().mkpath(base));
    // The data folder's place is taken by a file.
    const QString blocker = Write(QDir(base).filePath(QStringLiteral("data")), "a file");
    QString folder = fault == NoFolder ? QDir(blocker).filePath(QStringLiteral("recovery"))
                                       : QDir(base).filePath(QStringLiteral("recovery"));
#ifdef Q_OS_UNIX
    std::unique_ptr<QTemporaryDir> shared;
    if (fault == ReadOnlyFolder) {
        folder = qEnvironmentVariable(ReadOnlyVariable);
        if (folder.isEmpty()) {
            // Below /tmp, where the user nobody can reach it.
            shared = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                                     + QStringLiteral("/recoverystore-XXXXXX"));
            QVERIFY(shared->isValid());
            QCOMPARE(::chmod(QFile::encodeName(shared->path()).constData(), 0755), 0);
            folder = QDir(shared->path()).filePath(QStringLiteral("recovery"));
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
            if (::geteuid() == 0) {
                // Root writes into any folder: its owner, nobody, cannot.
                if (!NobodyExists())
                    QSKIP("running as root without a user nobody whom permissions stop");
                QCOMPARE(::chown(QFile::encodeName(folder).constData(), NobodyId, NobodyId), 0);
                qputenv(ReadOnlyVariable, folder.toUtf8());
                const auto unset = qScopeGuard([] { qunsetenv(ReadOnlyVariable); });
                QCOMPARE(RunTestAsNobody(QStringLiteral("failingWritesAreSignalledOnce:")
                                             + QString::fromLatin1(QTest::currentDataTag()),
                                         QDir(shared->path()).filePath(QStringLiteral("nobody"))),
                         0);
                return;
            }
        }
    }
#endif
    RecoveryStore store(folder);
    QSignalSpy failed(&store, &RecoveryStore::KeepFailed);
    QSignalSpy resumed(&store, &RecoveryStore::KeepResumed);
#ifdef Q_OS_UNIX
    struct rlimit previous
    {};
    if (fault == FullDisk) {
        // The lock fits, the record does not.
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = previous;
        small.rlim_cur = 512;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
#endif
    for (int i = 0; i < 3; ++i)
        store.Keep(Named(QStringLiteral("not kept %1").arg(i)));
    store.WaitForWrites();
#ifdef Q_OS_UNIX
    if (fault == FullDisk)
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &previous), 0);
#endif
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(!failed.constFirst().constFirst().toString().isEmpty());
    QVERIFY(store.IsFailing());
    QVERIFY(!QFile::exists(store.FilePath()));

    // The fault mended, the next copy is written and said to be.
    if (fault == NoFolder)
        QVERIFY(QFile::remove(blocker));
    if (fault == ReadOnlyFolder)
        QVERIFY(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    store.Keep(Named(QStringLiteral("kept")));
    store.WaitForWrites();
    QTRY_COMPARE(resumed.size(), 1);
    QVERIFY(!store.IsFailing());
    QCOMPARE(KeptName(store.FilePath()), QStringLiteral("kept"));
    QCOMPARE(failed.size(), 1);
}

void TestRecoveryStore::copiesLiveInTheProgramsDataFolder()
{
    const QString folder = QDir::fromNativeSeparators(Platform::recoveryFolder());
    QVERIFY2(folder.endsWith(QStringLiteral("/TELVA/Dalmix 3/recovery")), qPrintable(folder));
    QVERIFY2(QDir::fromNativeSeparators(Platform::oldRecoveryFolder())
                 .endsWith(QStringLiteral("/TELVA/Dalmix3/recovery")),
             qPrintable(Platform::oldRecoveryFolder()));
#ifndef Q_OS_WIN
    // The folder of the recent connections (on Windows that one is shared by all users).
    QCOMPARE(QFileInfo(folder).absolutePath(), CommonAppDataPath());
#endif
}

void TestRecoveryStore::oldFolderCopiesAreMoved()
{
    const QString old = m_dir.filePath(QStringLiteral("TELVA/Dalmix3/recovery"));
    const QString folder = m_dir.filePath(QStringLiteral("TELVA/Dalmix 3/recovery"));
    const QString left = LeftByEndedCopy(old, QStringLiteral("from the old place"));
    const QString leftover = Write(left + QStringLiteral(".new-9z"), "half");
    // An older copy that still runs keeps its file where it is.
    auto running = std::make_unique<RecoveryStore>(old);
    running->Keep(Named(QStringLiteral("still running")));
    running->WaitForWrites();
    const QString runningPath = running->FilePath();

    RecoveryStore starting(folder, old);
    std::vector<RecoveryStore::Found> found = starting.TakeOrphans();
    QCOMPARE(int(found.size()), 1);
    const QString moved = QDir(folder).filePath(QFileInfo(left).fileName());
    QCOMPARE(found.front().path, moved);
    QCOMPARE(KeptName(moved), QStringLiteral("from the old place"));
    QVERIFY(!QFile::exists(left));
    QVERIFY(!QFile::exists(leftover));
    QVERIFY(QFile::exists(runningPath));
#ifdef Q_OS_UNIX
    QCOMPARE(Mode(moved), mode_t(0600));
#endif
    found.clear();

    // Once the old copy is gone too, so is the old folder.
    running.reset();
    RecoveryStore next(folder, old);
    QCOMPARE(int(next.TakeOrphans().size()), 2);
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("TELVA/Dalmix3"))));
}

void TestRecoveryStore::programMovesOldCopiesAtItsStart()
{
#ifndef Q_OS_UNIX
    QSKIP("the built program is started here on Unix only");
#else
    QDir(Platform::recoveryFolder()).removeRecursively();
    const QString left = LeftByEndedCopy(Platform::oldRecoveryFolder(), QStringLiteral("old"));
    const QString moved = QDir(Platform::recoveryFolder()).filePath(QFileInfo(left).fileName());
    StartedProgram started;
    QProcess &program = started.Process();
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(moved), 60000);
    QVERIFY(!QFile::exists(left));
    QCOMPARE(KeptName(moved), QStringLiteral("old"));
#endif
}

QTEST_GUILESS_MAIN(TestRecoveryStore)
#include "tst_recoverystore.moc"
