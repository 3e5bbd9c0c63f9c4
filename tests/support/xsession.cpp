#include "xsession.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace XSession {

namespace {
constexpr char SessionVariable[] = "DALMIX_WM_SESSION";
constexpr int SessionWaitMs = 200000;
} // namespace

bool IsInside()
{
    return !qEnvironmentVariableIsEmpty(SessionVariable);
}

namespace {

bool ToolsInstalled()
{
    for (const char *tool : {"xvfb-run", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    }
    return true;
}

// Stands in for the test when the tools for the session are missing.
class Skipped : public QObject
{
    Q_OBJECT

private slots:
    void session() { QSKIP("xvfb-run, openbox or xdotool is not installed"); }
};

} // namespace

int Start(int argc, char *argv[], const QString &screen, const QStringList &environment)
{
    QCoreApplication application(argc, argv);
    if (!ToolsInstalled()) {
        Skipped skipped;
        return QTest::qExec(&skipped, argc, argv);
    }
    // One X screen for each size given.
    QStringList screens;
    const QStringList sizes = screen.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int index = 0; index < sizes.size(); ++index)
        screens << QStringLiteral("-screen %1 %2").arg(index).arg(sizes.at(index));
    QStringList arguments{"-a", "-s", screens.join(QLatin1Char(' ')), "sh", "-c",
                          // The test starts once the manager answers for the desktop.
                          "openbox --sm-disable >/dev/null 2>&1 & "
                          "until xdotool get_num_desktops >/dev/null 2>&1; do "
                          "kill -0 $! 2>/dev/null || exit 1; sleep 0.05; done; exec \"$@\"",
                          "sh", QCoreApplication::applicationFilePath()};
    arguments += QCoreApplication::arguments().mid(1);
    QProcess session;
    session.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    system.insert(QLatin1String(SessionVariable), QStringLiteral("1"));
    system.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // libxkbcommon-x11 hands strndup a longer bound than its unterminated buffer, which the
    // strict string check reports, and a library that the X platform unloads again leaves an
    // allocation no stack can name. The other memory checks stay.
    system.insert(QStringLiteral("ASAN_OPTIONS"),
                  system.value(QStringLiteral("ASAN_OPTIONS"))
                      + QStringLiteral(":strict_string_checks=0:detect_leaks=0"));
    for (const QString &entry : environment) {
        const int equals = entry.indexOf(QLatin1Char('='));
        system.insert(entry.left(equals), entry.mid(equals + 1));
    }
    session.setProcessEnvironment(system);
    session.start(QStringLiteral("xvfb-run"), arguments);
    if (!session.waitForFinished(SessionWaitMs)) {
        session.kill();
        session.waitForFinished();
        qCritical("the window-manager session did not end");
        return 1;
    }
    return session.exitStatus() == QProcess::NormalExit ? session.exitCode() : 1;
}

bool Xdo(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace XSession

#include "xsession.moc"
