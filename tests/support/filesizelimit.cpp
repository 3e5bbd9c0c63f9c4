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
            const rlimit size{rlim_t(limit), rlim_t(limit)};
            return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
        },
        job);
}
#endif

void AddFileSizeLimitRows(qint64 partial)
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("no byte fits") << qint64(0);
    QTest::newRow(qPrintable(QStringLiteral("%1 bytes fit").arg(partial))) << partial;
    QTest::newRow("all but the last byte fit") << qint64(-1);
}
