/*
 * Runs a job or a single test function in another process, as nobody or with the caller's own
 * rights, and reduces the outcome to a small number. RunInChild forks and carries a bool back as
 * the exit status, and RunAsNobody is the same with becomeNobody as preparation. RunTestAsNobody
 * lays out folders and copies, asks through RunAsNobody whether nobody can reach the program, and
 * only then starts it as a NobodyProcess. Changing owners and users takes root's rights, so the
 * caller needs them for the nobody variants.
 */
#include "childprocess.h"

#ifdef Q_OS_UNIX
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool becomeNobody()
{
    // The order matters: once setuid has given up root, the groups can no longer be changed. A
    // failure midway leaves the process half changed, so the code that calls this in a child ends
    // that child.
    return ::setgroups(0, nullptr) == 0 && ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0;
}

// A process that drops to nobody between its fork and its exec.
class NobodyProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        // _exit skips the exit handlers and stream buffers that the fork copied from the test
        // program.
        if (!becomeNobody())
            ::_exit(3);
    }
};

// The copies stay the caller's property, so nobody reads them through the permissions for others.
const QFile::Permissions Readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                    | QFile::ReadGroup | QFile::ReadOther;
// Folders need the execute bits to be entered, and the program needs them to be started.
const QFile::Permissions Enterable = Readable | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup
                                     | QFile::ExeOther;

QString ProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

bool CopyReadable(const QString &from, const QString &to, QFile::Permissions permissions)
{
    // QFile::copy refuses to overwrite, so a copy from an earlier run goes first; that there may
    // be none is no error.
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, permissions);
}

// The test program, the translations it loads from its working folder and the sanitizers'
// suppression files, copied into run: the checkout may sit in a folder that only its owner can
// enter. The environment's options then name the copies.
bool CopyWhatTheRunReads(const QString &run, QProcessEnvironment &environment)
{
    // The permissions are set explicitly because mkpath is subject to the umask: 077 would leave
    // folders that nobody cannot enter.
    if (!QDir().mkpath(run + QStringLiteral("/translation"))
        || !QFile::setPermissions(run, Enterable)
        || !QFile::setPermissions(run + QStringLiteral("/translation"), Enterable)
        || !CopyReadable(QCoreApplication::applicationFilePath(),
                         run + QLatin1Char('/') + ProgramName(), Enterable))
        return false;
    const QDir translations(QStringLiteral("translation"));
    for (const QString &name : translations.entryList({QStringLiteral("*.qm")}, QDir::Files)) {
        if (!CopyReadable(translations.filePath(name), run + QStringLiteral("/translation/") + name,
                          Readable))
            return false;
    }
    for (const QString &name : {QStringLiteral("LSAN_OPTIONS"), QStringLiteral("ASAN_OPTIONS"),
                                QStringLiteral("UBSAN_OPTIONS")}) {
        // Options are separated by colons. With LSAN_OPTIONS,
        // "suppressions=/src/a.supp:verbosity=1" becomes
        // "suppressions=<run>/lsan_options.supp:verbosity=1"; the other options pass unchanged.
        QStringList options = environment.value(name).split(QLatin1Char(':'));
        for (QString &option : options) {
            const QLatin1String key("suppressions=");
            if (!option.startsWith(key))
                continue;
            const QString copy = run + QLatin1Char('/') + name.toLower() + QStringLiteral(".supp");
            if (!CopyReadable(option.mid(key.size()), copy, Readable))
                return false;
            option = key + copy;
        }
        // A variable that was not set stays unset instead of turning up empty.
        if (environment.contains(name))
            environment.insert(name, options.join(QLatin1Char(':')));
    }
    return true;
}

} // namespace

bool NobodyExists()
{
    return ::getpwuid(NobodyId) != nullptr;
}

// Returns 1 or 0 for the job's answer and -1 when there is none: the fork failed, a signal ended
// the child, or prepare failed and gave exit code 3. The job works on the child's copy of memory,
// so nothing it changes there reaches the caller.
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

// Returns the exit code of the test program, which for Qt Test is 0 when all passed, or -1 if the
// run could not be prepared, started or ended normally.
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
    // The XDG rules want this folder open to its owner alone.
    QFile::setPermissions(environment.value(QStringLiteral("XDG_RUNTIME_DIR")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString run = folder + QStringLiteral("/run");
    if (!CopyWhatTheRunReads(run, environment))
        return -1;
    if (::chown(QFile::encodeName(folder).constData(), NobodyId, NobodyId) != 0)
        return -1;
    // The folder itself must be reachable: its parents are the caller's to choose.
    const QByteArray program = QFile::encodeName(run + QLatin1Char('/') + ProgramName());
    // Asked in a child because access() judges by the real user, and the caller must keep its own
    // rights. Both 0 and -1 count as unreachable.
    if (RunAsNobody([&program] { return ::access(program.constData(), X_OK) == 0; }) != 1) {
        qWarning("nobody cannot reach %s", program.constData());
        return -1;
    }

    NobodyProcess test;
    test.setProcessEnvironment(environment);
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    // The program looks for "translation" relative to its working folder, which is where the
    // copies lie.
    test.setWorkingDirectory(run);
    test.start(QFile::decodeName(program), {function});
    // There is no time limit; a test that hangs holds the caller as well.
    if (!test.waitForFinished(-1) || test.exitStatus() != QProcess::NormalExit)
        return -1;
    return test.exitCode();
}

int RunTestInChild(const QString &function, const QString &variable)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is all that sets the child's environment apart from the caller's, so the test
    // function can tell by it which of the two processes it is in.
    environment.insert(variable, QStringLiteral("1"));
    QProcess test;
    test.setProcessEnvironment(environment);
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    test.start(QCoreApplication::applicationFilePath(), {function});
    if (!test.waitForFinished(-1) || test.exitStatus() != QProcess::NormalExit)
        return -1;
    return test.exitCode();
}
#endif
