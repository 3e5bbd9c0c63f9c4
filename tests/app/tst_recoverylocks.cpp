#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/recoverystore.h"
#include "model/devicetype.h"
#include "platform/recoveryfolder.h"
#include "platform/settingslocation.h"
#include "support/hostilelock.h"
#include "ui/settings.h"

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString LockSuffix = QStringLiteral(".lock");
const QString AsideSuffix = QStringLiteral(".refused");

// The file a copy that ended without a clean close leaves, its lock gone with it.
QString LeftByEndedCopy(const QString &folder)
{
    Protocol profile(DeviceType::WeightDisplay, false);
    profile.commonData.name = QStringLiteral("left");
    RecoveryStore ended(folder);
    ended.Keep(profile);
    ended.WaitForWrites();
    return ended.FilePath();
}

bool IsThere(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

// The locks beside the recovery copies, as anyone may leave them: none holds the start, and
// each orphan is offered or mentioned.
class TestRecoveryLocks : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void hostileLockOfAnOrphanIsSetAside_data() { AddHostileLockRows(); }
    void hostileLockOfAnOrphanIsSetAside();
    void lockOfAnotherMachineOfThisNameIsMentioned();
    void locksArePrivate();
    void hostileLocksDoNotHoldTheProgramsStart();

private:
    QTemporaryDir m_dir;
};

void TestRecoveryLocks::hostileLockOfAnOrphanIsSetAside()
{
    QFETCH(QString, kind);
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    const QString orphan = LeftByEndedCopy(folder);
    const QString lock = orphan + LockSuffix;
    QVERIFY(!IsThere(lock));
    const PipeWatch watch(MakeHostileLock(lock, kind, m_dir.path()));
    QVERIFY(IsThere(lock));

    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Untaken> untaken;
    std::vector<RecoveryStore::Found> found;
    RunWithin([&] { found = starting.TakeOrphans(&untaken); }, "Looking for recovery files");
    QVERIFY2(!watch.Opened(), "the start opened the pipe in the lock's place");
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().path, orphan);
    QCOMPARE(found.front().refusal, RecoveryRecord::NotRefused);
    QVERIFY(untaken.empty());
    // Out of the way, kept as it was; the lock there now is this copy's.
    QVERIFY(IsThere(lock + AsideSuffix));
    QVERIFY(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
}

// A computer of this name with another machine id (a cloned system sharing the home folder)
// holds the file: it stays for that copy, and the user hears of it.
void TestRecoveryLocks::lockOfAnotherMachineOfThisNameIsMentioned()
{
    if (QSysInfo::machineUniqueId().isEmpty())
        QSKIP("this system has no machine id");
    const QString folder = m_dir.filePath(QStringLiteral("twin"));
    const QString orphan = LeftByEndedCopy(folder);
    // Not this process: a copy there may have any id.
    const qint64 pid = QCoreApplication::applicationPid() + 1;
    QFile lock(orphan + LockSuffix);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\ndalmix3\n" + QSysInfo::machineHostName().toUtf8()
               + "\nnot-" + QSysInfo::machineUniqueId() + "\nboot\n");
    lock.close();

    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Untaken> untaken;
    QVERIFY(starting.TakeOrphans(&untaken).empty());
    QCOMPARE(int(untaken.size()), 1);
    QCOMPARE(untaken.front().reason, RecoveryStore::Untaken::LockedElsewhere);
    QCOMPARE(untaken.front().path, orphan);
    const QString text = untaken.front().Text();
    QVERIFY2(text.contains(QSysInfo::machineHostName()), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("another machine")), qPrintable(text));
    QVERIFY(QFile::exists(orphan));
    QVERIFY(QFile::exists(orphan + LockSuffix));
}

// The locks hold the process id, the computer's name and its ids: the user's alone, as the
// copies are, whatever the umask.
void TestRecoveryLocks::locksArePrivate()
{
#ifndef Q_OS_UNIX
    QSKIP("on Windows the user's own data folder keeps the locks private");
#else
    const mode_t previous = ::umask(0);
    const QString folder = m_dir.filePath(QStringLiteral("private"));
    const QString orphan = LeftByEndedCopy(folder);
    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Found> found = starting.TakeOrphans();
    Protocol profile(DeviceType::WeightDisplay, false);
    starting.Keep(profile);
    starting.WaitForWrites();
    ::umask(previous);
    QCOMPARE(int(found.size()), 1);
    for (const QString &path : {orphan + LockSuffix, starting.FilePath() + LockSuffix}) {
        struct stat status
        {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));
    }
#endif
}

// The program itself, started with a pipe in place of an orphan's lock and of the settings'
// lock: it sets both aside and hears a SIGTERM, where it used to wait on the pipes' open
// before its window showed.
void TestRecoveryLocks::hostileLocksDoNotHoldTheProgramsStart()
{
#ifndef Q_OS_UNIX
    QSKIP("named pipes and SIGTERM are Unix ones here");
#else
    QDir(Platform::recoveryFolder()).removeRecursively();
    const QString orphan = LeftByEndedCopy(Platform::recoveryFolder());
    const QString settingsLock = Platform::settingsLocation(SettingsPath) + LockSuffix;
    QVERIFY(QDir().mkpath(QFileInfo(settingsLock).path()));
    for (const QString &lock : {orphan + LockSuffix, settingsLock})
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(DALMIX_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(IsThere(orphan + LockSuffix + AsideSuffix), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(IsThere(settingsLock + AsideSuffix), 60000);
    QVERIFY(program.state() == QProcess::Running);
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    const bool ended = program.waitForFinished(60000);
    if (!ended)
        program.kill();
    QVERIFY2(ended, "the program did not hear SIGTERM");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
#endif
}

QTEST_GUILESS_MAIN(TestRecoveryLocks)
#include "tst_recoverylocks.moc"
