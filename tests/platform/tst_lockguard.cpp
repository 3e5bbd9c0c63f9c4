/*
 * Drives Platform::tryLockGuarded on QLockFile objects and feeds literal lock contents to
 * Platform::parseLockInfo. The hostile tests plant an object where the lock, or the `.rmlock`
 * beside it, belongs, take the lock under RunWithin, and then look for the planted object under a
 * `.refused` name. Other tests cover a lock that is really held, the mode of the new file under
 * two umasks, and good and broken contents. The tests that touch the disk share one temporary
 * folder, so each keeps to a subfolder or file name of its own.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/lockguard.h"
#include "support/hostilelock.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Locks taken with a look at what is in their place first: nothing there can hold the caller,
// and what is no lock goes out of the way.
class TestLockGuard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row and skips the row's body when the check fails, so no
    // path is built on an invalid folder.
    void init() { QVERIFY(m_dir.isValid()); }
    void hostileLockIsSetAside_data() { AddHostileLockRows(); }
    void hostileLockIsSetAside();
    void hostileRemovalLockIsSetAside_data() { AddHostileLockRows(); }
    void hostileRemovalLockIsSetAside();
    void heldLockStaysHeld();
    void lockIsPrivate_data();
    void lockIsPrivate();
    void lockInfoIsParsed_data();
    void lockInfoIsParsed();

private:
    QTemporaryDir m_dir;
};

void TestLockGuard::hostileLockIsSetAside()
{
    QFETCH(QString, kind);
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("file.lock"));
    const PipeWatch watch(MakeHostileLock(path, kind, folder));
    // exists() follows links and is false for a dangling one, so a planted link has to be asked
    // for separately.
    QVERIFY(QFileInfo(path).exists() || QFileInfo(path).isSymLink());

    // This is an expectation too: Qt Test fails the row if no such warning comes. It must stand
    // before the call that warns.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^The lock .*file.lock is .* set aside as .*")));
    QLockFile lock(path);
    bool locked = false;
    QString why;
    RunWithin([&] { locked = Platform::tryLockGuarded(lock, path, &why); }, "Taking the lock");
    QVERIFY(!watch.Opened());
    QVERIFY2(locked, qPrintable(why));
    QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
    const QFileInfo aside(path + QStringLiteral(".refused"));
    QVERIFY(aside.exists() || aside.isSymLink());
    // Its own lock, read as Qt reads it.
    qint64 pid = 0;
    QString host;
    QString program;
    QVERIFY(lock.getLockInfo(&pid, &host, &program));
    // The process id of this run shows that the file now at the path was written by this lock and
    // is no remnant of the planted one.
    QCOMPARE(pid, QCoreApplication::applicationPid());
}

// QLockFile takes `<lock>.rmlock` to remove a stale lock, and reads what it finds there alike.
void TestLockGuard::hostileRemovalLockIsSetAside()
{
    QFETCH(QString, kind);
    // Both hostile tests use the same row tags in the same m_dir; the "rm " prefix keeps their
    // folders apart.
    const QString folder = m_dir.filePath(QStringLiteral("rm ") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("file.lock"));
    // A stale lock: the one of a process that has gone.
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // The lines are process id, program and host. The id is 2147483647, far above what Linux hands
    // out, so no running process matches it, and the host is left empty.
    stale.write(QByteArray::number(std::numeric_limits<int>::max()) + "\nother\n\n");
    stale.close();
    const QString removal = path + QStringLiteral(".rmlock");
    const PipeWatch watch(MakeHostileLock(removal, kind, folder));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^The lock .*file.lock.rmlock is .* set aside as .*")));
    QLockFile lock(path);
    bool locked = false;
    RunWithin([&] { locked = Platform::tryLockGuarded(lock, path); }, "Taking the lock");
    QVERIFY(!watch.Opened());
    QVERIFY(locked);
    const QFileInfo aside(removal + QStringLiteral(".refused"));
    QVERIFY(aside.exists() || aside.isSymLink());
}

void TestLockGuard::heldLockStaysHeld()
{
    const QString path = m_dir.filePath(QStringLiteral("held.lock"));
    QLockFile holder(path);
    QVERIFY(holder.tryLock(0));
    QLockFile second(path);
    // Starting from a text that is not empty shows that the call itself clears it: a lock in
    // ordinary use is no reason to report.
    QString why = QStringLiteral("unset");
    QVERIFY(!Platform::tryLockGuarded(second, path, &why));
    QVERIFY(why.isEmpty());
    QCOMPARE(second.error(), QLockFile::LockFailedError);
    // A genuine lock must stay where it is; moving it aside would let two holders in at once.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".refused")));
}

// The masks are octal. A file asked for with 0666 would come out as 0644 under the first and 0666
// under the second, so neither mask gives 0600 by itself.
void TestLockGuard::lockIsPrivate_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("umask 022") << 0022;
    QTest::newRow("umask 000") << 0000;
}

void TestLockGuard::lockIsPrivate()
{
#ifndef Q_OS_UNIX
    QSKIP("on Windows the user's own folders keep the locks private");
#else
    QFETCH(int, mask);
    const mode_t previous = ::umask(mode_t(mask));
    // The mask is printed in decimal: 0022 gives private18.lock and 0000 gives private0.lock, so
    // the rows do not meet.
    const QString path = m_dir.filePath(QStringLiteral("private%1.lock").arg(mask));
    QLockFile lock(path);
    const bool locked = Platform::tryLockGuarded(lock, path);
    ::umask(previous);
    // The umask belongs to the whole process and a failing QVERIFY returns at once, so the old
    // mask is put back before anything is checked.
    QVERIFY(locked);
    struct stat status
    {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the file type and keeps the permission and special bits: 0100600 becomes
    // 0600.
    QCOMPARE(status.st_mode & 07777, mode_t(0600));
#endif
}

void TestLockGuard::lockInfoIsParsed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("machine");

    QTest::newRow("as Qt writes it")
        << QByteArray("12\ndalmix3\npc\nm1\nb1\n") << true << "pc" << QByteArray("m1");
    QTest::newRow("before machine ids")
        << QByteArray("12\ndalmix3\npc\n") << true << "pc" << QByteArray();
    // A last line without its newline still counts, and the fields after it stay empty.
    QTest::newRow("no end of line") << QByteArray("12") << true << "" << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << "" << QByteArray();
    QTest::newRow("no number") << QByteArray("twelve\nx\n") << false << "" << QByteArray();
    QTest::newRow("negative") << QByteArray("-12\nx\n") << false << "" << QByteArray();
    QTest::newRow("zero") << QByteArray("0\nx\n") << false << "" << QByteArray();
    // The length is given because the literal holds a zero byte, at which the constructor would
    // otherwise stop after one byte.
    QTest::newRow("binary") << QByteArray("\xff\x00\n", 3) << false << "" << QByteArray();
}

void TestLockGuard::lockInfoIsParsed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, parsed);
    QFETCH(QString, host);
    QFETCH(QByteArray, machine);
    Platform::LockInfo info;
    QCOMPARE(Platform::parseLockInfo(bytes, &info), parsed);
    if (!parsed)
        return;
    QCOMPARE(info.host, host);
    QCOMPARE(info.machineId, machine);
}

QTEST_GUILESS_MAIN(TestLockGuard)
#include "tst_lockguard.moc"
