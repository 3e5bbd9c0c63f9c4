#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Files that a lock's place may hold instead of a lock, in a table of their own: a named pipe
// (whose open waits for a writer), a link to one, a link to an endless device, a folder, and a
// file larger than any lock.
inline void AddHostileLockRows()
{
    QTest::addColumn<QString>("kind");
#ifdef Q_OS_UNIX
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to a named pipe") << "link to fifo";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero";
#endif
    QTest::newRow("folder") << "folder";
    QTest::newRow("file larger than a lock") << "large";
}

// Makes a file of that kind at path; a pipe that a link points to goes into scratch. Returns
// the pipe to watch, or "" when there is none.
inline QString MakeHostileLock(const QString &path, const QString &kind, const QString &scratch)
{
    const QString pipe =
        kind == QLatin1String("fifo") ? path : QDir(scratch).filePath(QStringLiteral("lock-pipe"));
#ifdef Q_OS_UNIX
    if (kind.contains(QLatin1String("fifo"))) {
        QFile::remove(pipe);
        if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
            return QString();
        if (kind == QLatin1String("link to fifo"))
            QFile::link(pipe, path);
        return pipe;
    }
    if (kind == QLatin1String("link to /dev/zero")) {
        QFile::link(QStringLiteral("/dev/zero"), path);
        return QString();
    }
#endif
    if (kind == QLatin1String("folder")) {
        QDir().mkpath(path);
    } else {
        QFile file(path);
        // A process id, and a name that never ends.
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray("4242\n") + QByteArray(1 << 20, 'x'));
    }
    return QString();
}

// Watches a named pipe from a thread of its own: whenever something has it open for reading
// (a program that waits on it), the watch opens it for writing and closes it again, which lets
// the reader go on, and notes it. A regression so fails the test where it would hang it.
class PipeWatch
{
public:
    explicit PipeWatch(const QString &pipe)
        : m_pipe(QFile::encodeName(pipe))
    {
#ifdef Q_OS_UNIX
        if (m_pipe.isEmpty())
            return;
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int writer = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) {
                    // Only the pipe: a lock made in its place once it went aside is no reader.
                    struct stat status
                    {};
                    if (::fstat(writer, &status) == 0 && S_ISFIFO(status.st_mode))
                        m_opened = true;
                    ::close(writer);
                }
                QThread::usleep(500);
            }
        });
#endif
    }
    ~PipeWatch()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

    // Something opened the pipe to read it.
    bool Opened() const
    {
        return m_opened;
    }

private:
    QByteArray m_pipe;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

// Runs work on a thread of its own and waits for it: a read that never ends (a device) ends
// the test program with the message instead of hanging it.
inline void RunWithin(const std::function<void()> &work, const char *what)
{
#ifdef Q_OS_WIN
    // No pipe or endless device there: nothing that could hold the work.
    Q_UNUSED(what)
    work();
    return;
#endif
    const std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    if (!thread->wait(60000))
        qFatal("%s did not end: a file in a lock's place holds it", what);
}
