#include "childprocess.h"

#ifdef Q_OS_UNIX
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool becomeNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0;
}

// A process that drops to nobody between its fork and its exec.
class NobodyProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        if (!becomeNobody())
            ::_exit(3);
    }
};

} // namespace

int RunInChild(const std::function<bool()> &prepare, const std::function<bool()> &job)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (!prepare())
            ::_exit(3);
        ::_exit(job() ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    const int code = WEXITSTATUS(status);
    return code <= 1 ? code : -1;
}

int RunAsNobody(const std::function<bool()> &job)
{
    return RunInChild(&becomeNobody, job);
}

int RunTestAsNobody(const QString &function, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList names{"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                            "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"};
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name.toLower();
        if (!QDir().mkpath(path)
            || ::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId) != 0)
            return -1;
        environment.insert(name, path);
    }
    QFile::setPermissions(environment.value(QStringLiteral("XDG_RUNTIME_DIR")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::chown(QFile::encodeName(folder).constData(), NobodyId, NobodyId) != 0)
        return -1;

    NobodyProcess test;
    test.setProcessEnvironment(environment);
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    test.start(QCoreApplication::applicationFilePath(), {function});
    if (!test.waitForFinished(-1) || test.exitStatus() != QProcess::NormalExit)
        return -1;
    return test.exitCode();
}
#endif
