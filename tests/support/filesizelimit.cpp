#include "filesizelimit.h"

#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int RunWithFileSizeLimit(qint64 limit, const std::function<bool()> &job)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            ::_exit(3);
        ::_exit(job() ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    const int code = WEXITSTATUS(status);
    return code <= 1 ? code : -1;
}
#endif

void AddFileSizeLimitRows(qint64 partial)
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("no byte fits") << qint64(0);
    QTest::newRow(qPrintable(QStringLiteral("%1 bytes fit").arg(partial))) << partial;
    QTest::newRow("all but the last byte fit") << qint64(-1);
}
