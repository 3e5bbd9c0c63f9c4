#include <memory>

#include <QDir>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "platform/terminationsignals.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
QSet<int> OpenDescriptors()
{
    QSet<int> descriptors;
    const QStringList names = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files);
    for (const QString &name : names)
        descriptors.insert(name.toInt());
    return descriptors;
}

// The write end of the pipe made between two looks at the open descriptors.
int NewWriteEnd(const QSet<int> &before)
{
    for (const int descriptor : OpenDescriptors() - before) {
        struct stat status = {};
        if (::fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode)
            && (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_WRONLY)
            return descriptor;
    }
    return -1;
}

ino_t NodeOf(int descriptor)
{
    struct stat status = {};
    return ::fstat(descriptor, &status) == 0 ? status.st_ino : 0;
}
#endif

} // namespace

class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void pipeOutlivesItsInstance();
};

void TestTerminationSignals::pipeOutlivesItsInstance()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows has no such signals");
#else
    const QSet<int> before = OpenDescriptors();
    auto first = std::make_unique<Platform::TerminationSignals>();
    const int writeEnd = NewWriteEnd(before);
    QVERIFY(writeEnd >= 0);
    const ino_t pipe = NodeOf(writeEnd);
    first.reset();

    // A handler that another thread entered before the end writes to the end it read: still
    // the pipe, never a file opened since under the same number.
    QFile opened(QDir::temp().filePath(QStringLiteral("opened-after-the-end")));
    QVERIFY(opened.open(QIODevice::WriteOnly));
    const auto removeOpened = qScopeGuard([&opened] { opened.remove(); });
    QVERIFY(opened.handle() != writeEnd);
    QCOMPARE(NodeOf(writeEnd), pipe);
    const char late = char(SIGTERM);
    QCOMPARE(::write(writeEnd, &late, 1), ssize_t(1));

    // What it wrote asks nothing of the next instance, which hears its own signals.
    Platform::TerminationSignals next;
    QSignalSpy requested(&next, &Platform::TerminationSignals::Requested);
    QCOMPARE(::raise(SIGINT), 0);
    QTRY_VERIFY(!requested.isEmpty());
    QCOMPARE(requested.first().first().toInt(), SIGINT);
#endif
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
