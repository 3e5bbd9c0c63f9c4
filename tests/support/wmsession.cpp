#include "wmsession.h"

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Stands in for the session when the tools for it are missing.
class WmSessionSkipped : public QObject
{
    Q_OBJECT

private slots:
    void session() { QSKIP("xvfb-run, openbox or xdotool is not installed"); }
};

namespace {

constexpr char SessionVariable[] = "DALMIX_WM_SESSION";

} // namespace

bool WmSession::Inside()
{
    return !qEnvironmentVariableIsEmpty(SessionVariable);
}

bool WmSession::Xdo(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

int WmSession::Run(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    for (const char *tool : {"xvfb-run", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            WmSessionSkipped skipped;
            return QTest::qExec(&skipped, argc, argv);
        }
    }
    QStringList arguments{"-a",
                          "-s",
                          "-screen 0 1280x800x24",
                          "sh",
                          "-c",
                          "openbox --sm-disable >/dev/null 2>&1 & sleep 1; exec \"$@\"",
                          "sh",
                          QCoreApplication::applicationFilePath()};
    arguments += QCoreApplication::arguments().mid(1);
    QProcess session;
    session.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(SessionVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // libxkbcommon-x11 hands strndup a longer bound than its unterminated buffer, which the
    // strict string check reports, and a library that the X platform unloads again leaves an
    // allocation no stack can name. The other memory checks stay.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS"))
                           + QStringLiteral(":strict_string_checks=0:detect_leaks=0"));
    session.setProcessEnvironment(environment);
    session.start(QStringLiteral("xvfb-run"), arguments);
    if (!session.waitForFinished(200000)) {
        session.kill();
        session.waitForFinished();
        qCritical("the window-manager session did not end");
        return 1;
    }
    return session.exitStatus() == QProcess::NormalExit ? session.exitCode() : 1;
}

#include "wmsession.moc"
