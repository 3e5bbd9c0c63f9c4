#include <functional>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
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
#include "dialogs/dialogprogress.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/dialogsendprotocol.h"
#include "editor/widgetmarkeredit.h"
#include "model/protocol.h"
#include "model/protocolfield.h"
#include "platform/settingslocation.h"
#include "support/programlog.h"
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "support/when.h"
#include "support/windowmainhelpers.h"
#include "ui/settings.h"
#include "ui/widgetoverlay.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

// The helpers of the Unix tests: Windows has no such signals.
#ifdef Q_OS_UNIX
namespace {
constexpr int WaitMs = 60000;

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
    // True when that signal ended it, as it ends a program that does not catch it.
    bool EndedBy(int signalNumber)
    {
        if (!m_process.waitForFinished(WaitMs))
            return false;
        return m_process.exitStatus() == QProcess::CrashExit
               && m_process.exitCode() == signalNumber;
    }
    const QString &Output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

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

// Runs answer on the window's next overlay dialog of type T once it is open.
template<typename T>
void WhenOpen(WindowMain *window, const std::function<void(T *)> &answer)
{
    const auto open = [window] {
        WidgetOverlay *overlay = window->GetOverlayComponent()->Overlay();
        T *dialog = overlay ? qobject_cast<T *>(overlay->Content()) : nullptr;
        return dialog && !dialog->IsFinished() && !overlay->IsAnimating() ? dialog : nullptr;
    };
    When(
        window, [open] { return open() != nullptr; }, [open, answer] { answer(open()); });
}

// A click once the event loop runs: the button's handler waits in the loop for its dialogs.
void ClickLater(QToolButton *button)
{
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// The application's event loop, as the program's main runs it; should the end never come,
// it stops with another code instead of waiting for ever.
int RunUntilTheEnd()
{
    constexpr int NoEnd = 99;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(NoEnd); });
    guard.start(WaitMs);
    return QApplication::exec();
}

} // namespace
#endif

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
    void secondSignalEndsAnEndThatHangs();
    void signalDuringASendEndsTheSend();
    void signalWhileAskedAboutUnsavedChangesSavesNothing();
    void endDuringALoadLeavesTheProfileUnread();

private:
    // The window on the editor page with a freshly saved profile of that name.
    std::unique_ptr<WindowMain> OpenWindow(const QString &profileName);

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

void TestQuitSignal::secondSignalEndsAnEndThatHangs()
{
#ifdef Q_OS_UNIX
    // Whatever start-up would store is there already, so only the end writes the store.
    SetSettingsValues(*OpenSettings(), {{SettingsKey::Theme, 1},
                                        {SettingsKey::AppLanguage, 0},
                                        {SettingsKey::LastPath, m_dir.path()}});
    // Another program holds the store's lock, and the end waits for it to store the geometry.
    QLockFile lock(Platform::settingsLocation(SettingsPath) + QStringLiteral(".lock"));
    QVERIFY(lock.tryLock());
    RunningProgram program({});
    QVERIFY2(program.WaitForLine(QStringLiteral("Translation loaded from ")),
             qPrintable(program.Output()));
    QVERIFY(program.Send(SIGTERM));
    QVERIFY2(program.WaitForLine(QStringLiteral("Signal %1 asks").arg(SIGTERM)),
             qPrintable(program.Output()));

    // The user asks again: now the program ends at once.
    QVERIFY(program.Send(SIGTERM));
    QVERIFY2(program.EndedBy(SIGTERM), qPrintable(program.Output()));
    QVERIFY(!OpenSettings()->contains(SettingsKey::WelcomePageGeometry));
#endif
}

void TestQuitSignal::signalDuringASendEndsTheSend()
{
#ifdef Q_OS_UNIX
    StallingDisplay display;
    QVERIFY(display.Port() > 0);
    const QuitOnSignal quitOnSignal; // as the program's main holds it
    auto window = OpenWindow(QStringLiteral("send.zepdx3"));
    QVERIFY(window);

    const quint16 port = display.Port();
    WhenOpen<DialogSendProtocol>(window.get(), [port](DialogSendProtocol *dialog) {
        Child<QLineEdit>(dialog, "ledIP")->setText(QStringLiteral("127.0.0.1"));
        Child<QSpinBox>(dialog, "sbxPort")->setValue(port);
        dialog->Positive();
    });
    // While the display keeps the transfer waiting.
    When(
        window.get(), [&display] { return display.Connected(); }, [] { ::raise(SIGTERM); });
    ClickLater(Child<QToolButton>(Editor(*window), "btnSend"));
    QCOMPARE(RunUntilTheEnd(), 0);
    window.reset();

    // The program lets go of the display instead of leaving the connection open.
    QTRY_VERIFY_WITH_TIMEOUT(display.Closed(), WaitMs);
#endif
}

void TestQuitSignal::signalWhileAskedAboutUnsavedChangesSavesNothing()
{
#ifdef Q_OS_UNIX
    const QuitOnSignal quitOnSignal;
    auto window = OpenWindow(QStringLiteral("unsaved.zepdx3"));
    QVERIFY(window);
    Editor(*window)->ChangeData(QStringLiteral("Unsaved"), FieldName, MarkerNone, 0);
    QVERIFY(Editor(*window)->CanUndo());

    WhenOpen<DialogQuestion>(window.get(), [](DialogQuestion *) { ::raise(SIGTERM); });
    ClickLater(Child<QToolButton>(window.get(), "btnClose"));
    QCOMPARE(RunUntilTheEnd(), 0);
    window.reset();

    // Nobody could answer: the file keeps what was saved, the window's geometry is stored.
    Protocol onDisk(-1, false);
    QVERIFY(onDisk.Load(m_dir.filePath(QStringLiteral("unsaved.zepdx3")), nullptr));
    QCOMPARE(onDisk.commonData.name, Protocol(0, false).commonData.name);
    QVERIFY(SettingsContains(*OpenSettings(), SettingsKey::WindowMainGeometry));
#endif
}

void TestQuitSignal::endDuringALoadLeavesTheProfileUnread()
{
#ifdef Q_OS_UNIX
    const QString path = m_dir.filePath(QStringLiteral("loading/named.zepdx3"));
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    Protocol named(0, false);
    named.SetValue(QStringLiteral("Being loaded"), FieldName);
    QVERIFY(named.Save(path, nullptr));
    const QString lastPath = TestStore().LastPath();

    WindowMain window(TestStore());
    window.SetConnectionListers(NoConnectionLists());
    window.show();
    bool opened = true;
    QTimer::singleShot(0, &window, [&] { opened = window.Documents().OpenFile(path); });
    // The end a signal or a logout brings, while the load's progress is still coming up.
    When(
        &window,
        [&window] {
            WidgetOverlay *overlay = window.GetOverlayComponent()->Overlay();
            return overlay && qobject_cast<DialogProgress *>(overlay->Content());
        },
        [] { QCoreApplication::exit(0); });
    QCOMPARE(RunUntilTheEnd(), 0);

    // Nobody is left to see the profile: it is not shown, nor is its folder stored.
    QVERIFY(!opened);
    QVERIFY(Editor(window)->protocol.GetValue(FieldName, MarkerNone, 0).toString()
            != QLatin1String("Being loaded"));
    QCOMPARE(TestStore().LastPath(), lastPath);
#endif
}

std::unique_ptr<WindowMain> TestQuitSignal::OpenWindow(const QString &profileName)
{
    const QString path = m_dir.filePath(profileName);
    if (!Protocol(0, false).Save(path, nullptr))
        return nullptr;
    auto window = std::make_unique<WindowMain>(TestStore());
    window->SetConnectionListers(NoConnectionLists());
    window->show();
    if (!window->Documents().HandleLoadResult(window->Documents().LoadProfile(path)))
        return nullptr;
    return window;
}

QTEST_MAIN(TestQuitSignal)
#include "tst_quitsignal.moc"
