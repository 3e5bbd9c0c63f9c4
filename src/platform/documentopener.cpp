#include "documentopener.h"

#include <QDir>
#include <QProcess>
#include <QUrl>

namespace Platform {

namespace {

void startOpener(const QString &program, const QStringList &arguments, QObject *context,
                 const OpenerDone &done)
{
#ifdef Q_OS_WIN
    // explorer.exe's exit code says nothing about the file, only a failed start does.
    const bool started = QProcess::startDetached(program, arguments);
    QMetaObject::invokeMethod(
        context, [done, started] { done(started); }, Qt::QueuedConnection);
#else
    // Owned by the context: an opener still running when the window goes is ended with it,
    // the viewer it started lives on.
    auto *process = new QProcess(context);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [process, done](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         done(false);
                     });
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), context,
                     [process, done](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         done(status == QProcess::NormalExit && exitCode == 0);
                     });
    process->start(program, arguments);
#endif
}

OpenerStarter &currentStarter()
{
    static OpenerStarter starter = startOpener;
    return starter;
}

} // namespace

bool openWithSystem(const QUrl &url, QObject *context, OpenerDone done)
{
#ifdef Q_OS_WIN
    if (!url.isLocalFile())
        return false;
    // One argument: the path cannot add switches or commands of its own.
    const QString program = QStringLiteral("explorer.exe");
    const QStringList arguments{QStringLiteral("/open,")
                                + QDir::toNativeSeparators(url.toLocalFile())};
#else
    const QString program = QStringLiteral("xdg-open");
    const QStringList arguments{url.isLocalFile() ? url.toLocalFile()
                                                  : url.toString(QUrl::FullyEncoded)};
#endif
    currentStarter()(program, arguments, context, done);
    return true;
}

OpenerStarter replaceOpenerStarter(OpenerStarter starter)
{
    OpenerStarter previous = currentStarter();
    currentStarter() = starter ? std::move(starter) : OpenerStarter(startOpener);
    return previous;
}

} // namespace Platform
