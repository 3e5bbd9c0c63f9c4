#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/quitonsignal.h"
#include "app/windowmain.h"
#include "dialogs/dialogsendprotocol.h"
#include "model/protocol.h"
#include "support/outputlines.h"
#include "support/windowmainhelpers.h"
#include "ui/settings.h"
#include "ui/widgetoverlay.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {
constexpr int WaitMs = 60000;

#ifdef Q_OS_UNIX
// The built program, started with its debug output on, which the test collects.
class RunningProgram
{
public:
    // With ignoredSignal set, it starts with that signal ignored, as under nohup.
    explicit RunningProgram(const QStringList &arguments, int ignoredSignal = 0)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("dalmix.*.debug=true"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, &m_process,
                         [this] { m_output += QString::fromLocal8Bit(m_process.readAll()); });
        const QString program = QStringLiteral(DALMIX_PROGRAM);
        if (ignoredSignal == 0) {
            m_process.start(program, arguments);
            return;
        }
        const QString script = QStringLiteral("trap '' %1; exec \"$0\" \"$@\"").arg(ignoredSignal);
        m_process.start(QStringLiteral("/bin/sh"),
                        QStringList{QStringLiteral("-c"), script, program} + arguments);
    }
    ~RunningProgram()
    {
        if (m_process.state() != QProcess::NotRunning)
            m_process.kill();
        m_process.waitForFinished();
    }

    // True once a line of the output holds marker while the program still runs.
    bool WaitForLine(const QString &marker)
    {
        const auto seen = [&] { return !LineAfter(m_output, marker).isNull(); };
        return QTest::qWaitFor([&] { return seen() || m_process.state() == QProcess::NotRunning; },
                               WaitMs)
               && seen() && m_process.state() == QProcess::Running;
    }
    bool Send(int signalNumber) { return ::kill(pid_t(m_process.processId()), signalNumber) == 0; }
    // True when it ended by itself, not by a signal, with the exit code of a close.
    bool EndedAsAfterAClose()
    {
        if (!m_process.waitForFinished(WaitMs))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    const QString &Output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};
#endif

// A display that takes the connection and never reads nor answers, on a port the send dialog
// accepts.
class StallingDisplay : public QObject
{
public:
    StallingDisplay()
    {
        for (quint16 port = 9999; port > 1024 && !m_server.isListening(); --port)
            m_server.listen(QHostAddress::LocalHost, port);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server.nextPendingConnection();
            connect(m_socket, &QTcpSocket::disconnected, this, [this] { m_closed = true; });
        });
    }
    quint16 Port() const { return m_server.serverPort(); }
    bool Connected() const { return m_socket != nullptr; }
    bool Closed() const { return m_closed; }

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    bool m_closed = false;
};
} // namespace

// A signal that asks the program to end (a logout, a closed terminal, Ctrl+C) ends it as a close
// does, not as a kill.
class TestQuitSignal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void signalEndsTheProgramAsACloseDoes_data();
    void signalEndsTheProgramAsACloseDoes();
    void signalIgnoredFromTheStartStaysIgnored();
    void signalDuringASendEndsTheSend();

private:
    QTemporaryDir m_dir;
};

void TestQuitSignal::initTestCase()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows has no termination signals to send to the program");
#endif
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
    QVERIFY(m_dir.isValid());
}

void TestQuitSignal::init()
{
    OpenSettings()->clear();
}

void TestQuitSignal::signalEndsTheProgramAsACloseDoes_data()
{
#ifdef Q_OS_UNIX
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<QString>("geometryKey");
    QTest::addColumn<QString>("stateKey");

    const QVector<QPair<const char *, int>> signalRows = {{"SIGTERM", SIGTERM},
                                                          {"SIGINT", SIGINT},
                                                          {"SIGHUP", SIGHUP}};
    for (const auto &row : signalRows) {
        QTest::addRow("%s on the welcome page", row.first)
            << row.second << false << SettingsKey::WelcomePageGeometry
            << SettingsKey::WelcomePageState;
        QTest::addRow("%s on the editor page", row.first)
            << row.second << true << SettingsKey::WindowMainGeometry
            << SettingsKey::WindowMainState;
    }
#endif
}

void TestQuitSignal::signalEndsTheProgramAsACloseDoes()
{
#ifdef Q_OS_UNIX
    QFETCH(int, signalNumber);
    QFETCH(bool, withProfile);
    QFETCH(QString, geometryKey);
    QFETCH(QString, stateKey);

    QStringList arguments;
    if (withProfile) {
        arguments << m_dir.filePath(QStringLiteral("signal.zepdx3"));
        QVERIFY(Protocol(0, false).Save(arguments.first(), nullptr));
    }
    RunningProgram program(arguments);
    // Ready once the page under test is up: the editor page after the profile has loaded.
    QVERIFY2(program.WaitForLine(withProfile ? QStringLiteral("Profile loaded from ")
                                             : QStringLiteral("Translation loaded from ")),
             qPrintable(program.Output()));
    QVERIFY(!OpenSettings()->contains(geometryKey));

    QVERIFY(program.Send(signalNumber));
    QVERIFY2(program.EndedAsAfterAClose(), qPrintable(program.Output()));
    const auto settings = OpenSettings();
    QVERIFY(!SettingsValue(*settings, geometryKey).toByteArray().isEmpty());
    QVERIFY(!SettingsValue(*settings, stateKey).toByteArray().isEmpty());
#endif
}

void TestQuitSignal::signalIgnoredFromTheStartStaysIgnored()
{
#ifdef Q_OS_UNIX
    // Started under nohup, a hang-up must not end it; the next SIGTERM still does.
    RunningProgram program({}, SIGHUP);
    QVERIFY2(program.WaitForLine(QStringLiteral("Translation loaded from ")),
             qPrintable(program.Output()));
    QVERIFY(program.Send(SIGHUP));
    QVERIFY(program.Send(SIGTERM));
    QVERIFY2(program.EndedAsAfterAClose(), qPrintable(program.Output()));
    QVERIFY2(!program.Output().contains(QStringLiteral("Signal %1 asks").arg(SIGHUP)),
             qPrintable(program.Output()));
    QVERIFY(program.Output().contains(QStringLiteral("Signal %1 asks").arg(SIGTERM)));
#endif
}

void TestQuitSignal::signalDuringASendEndsTheSend()
{
#ifdef Q_OS_UNIX
    StallingDisplay display;
    QVERIFY(display.Port() > 0);
    const QString path = m_dir.filePath(QStringLiteral("send.zepdx3"));
    QVERIFY(Protocol(0, false).Save(path, nullptr));

    const QuitOnSignal quitOnSignal; // as the program's main holds it
    auto window = std::make_unique<WindowMain>();
    window->SetConnectionListers(NoConnectionLists());
    window->show();
    QVERIFY(window->HandleLoadResult(window->LoadProfile(path)));

    // Answers the send dialog once it is open, then asks the program to end while the
    // display keeps the transfer waiting.
    auto *timer = new QTimer(window.get());
    const quint16 port = display.Port();
    WindowMain *host = window.get();
    connect(timer, &QTimer::timeout, host, [host, timer, port, &display] {
        WidgetOverlay *overlay = host->GetOverlayComponent()->Overlay();
        auto *dialog = overlay ? qobject_cast<DialogSendProtocol *>(overlay->Content()) : nullptr;
        if (dialog && !dialog->IsFinished() && !overlay->IsAnimating()) {
            Child<QLineEdit>(dialog, "ledIP")->setText(QStringLiteral("127.0.0.1"));
            Child<QSpinBox>(dialog, "sbxPort")->setValue(port);
            dialog->Positive();
        } else if (display.Connected()) {
            timer->stop();
            ::kill(::getpid(), SIGTERM);
        }
    });
    timer->start(1);
    QTimer::singleShot(0, host, [host] {
        QTest::mouseClick(Child<QToolButton>(Editor(*host), "btnSend"), Qt::LeftButton);
    });
    // Should the signal never come, the test fails instead of waiting for ever.
    constexpr int NoSignal = 99;
    QTimer::singleShot(WaitMs, host, [] { QCoreApplication::exit(NoSignal); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(display.Connected());
    window.reset();

    // The program lets go of the display instead of leaving the connection open.
    QTRY_VERIFY_WITH_TIMEOUT(display.Closed(), WaitMs);
#endif
}

QTEST_MAIN(TestQuitSignal)
#include "tst_quitsignal.moc"
