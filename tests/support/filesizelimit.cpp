/*
 * Caps file growth with RLIMIT_FSIZE, in a forked child or in this process for an object's
 * lifetime, and supplies table rows for such tests. SIGXFSZ is ignored before the limit is set,
 * because its default action ends the process.
 */
#include "filesizelimit.h"

#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/resource.h>

#include "support/childprocess.h"

int RunWithFileSizeLimit(qint64 limit, const std::function<bool()> &job)
{
    return RunInChild(
        [limit] {
            ::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit both drop, since the child never needs the old one back.
            const rlimit size{rlim_t(limit), rlim_t(limit)};
            return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
        },
        job);
}

FileSizeLimit::FileSizeLimit(qint64 limit)
{
    rlimit size{};
    if (::getrlimit(RLIMIT_FSIZE, &size) != 0)
        return;
    m_before = qint64(size.rlim_cur);
    m_handler = ::signal(SIGXFSZ, SIG_IGN);
    // The soft limit only: the hard one stays, so the old limit can come back.
    size.rlim_cur = rlim_t(limit);
    m_set = ::setrlimit(RLIMIT_FSIZE, &size) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit size{};
    if (m_set && ::getrlimit(RLIMIT_FSIZE, &size) == 0) {
        // Where RLIM_INFINITY is all ones, an unlimited value was kept as -1 and this cast turns
        // it back.
        size.rlim_cur = rlim_t(m_before);
        ::setrlimit(RLIMIT_FSIZE, &size);
    }
    if (m_before >= 0 || m_set)
        ::signal(SIGXFSZ, m_handler);
}
#endif

void AddFileSizeLimitRows(qint64 partial)
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("no byte fits") << qint64(0);
    QTest::newRow(qPrintable(QStringLiteral("%1 bytes fit").arg(partial))) << partial;
    QTest::newRow("all but the last byte fit") << qint64(-1);
}
