#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "app/cframelesswindow.h"

#ifdef Q_OS_WIN
#include <QLabel>
#include <QToolButton>

#include <windows.h>
#endif

#ifdef Q_OS_WIN

// The frameless window on Windows' own platform plugin (under wine on an X server of its own,
// which tests/run-wine.sh starts): the non-client messages as the system sends them.
class TestFramelessNative : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hitTest_data();
    void hitTest();
    void captionDoubleClickMaximizesAndRestores();

private:
    HWND Handle() const { return reinterpret_cast<HWND>(m_window->winId()); }
    // A point of the window, in physical pixels from its top left corner, on the screen.
    QPoint OnScreen(const QPoint &offset) const;

    CFramelessWindow *m_window = nullptr;
};

void TestFramelessNative::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
}

void TestFramelessNative::init()
{
    m_window = new CFramelessWindow;
    auto *central = new QWidget(m_window);
    m_window->setCentralWidget(central);
    auto *bar = new QWidget(central);
    bar->setGeometry(0, 0, 400, 28);
    auto *logo = new QLabel(QStringLiteral("logo"), bar);
    logo->setGeometry(8, 4, 40, 20);
    auto *close = new QToolButton(bar);
    close->setGeometry(368, 0, 32, 28);
    m_window->setTitleBar(bar);
    m_window->addCaptionWidget(logo);
    m_window->setGeometry(100, 100, 400, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestFramelessNative::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

QPoint TestFramelessNative::OnScreen(const QPoint &offset) const
{
    RECT rect{};
    ::GetWindowRect(Handle(), &rect);
    // A negative offset counts from the right or bottom edge (exclusive there).
    return QPoint(offset.x() < 0 ? rect.right + offset.x() : rect.left + offset.x(),
                  offset.y() < 0 ? rect.bottom + offset.y() : rect.top + offset.y());
}

void TestFramelessNative::hitTest_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("hit");
    // Offsets in the window rectangle, whose whole is client area; the bands are 5 pixels wide.
    QTest::newRow("caption") << QPoint(200, 14) << HTCAPTION;
    QTest::newRow("caption widget") << QPoint(20, 14) << HTCAPTION;
    QTest::newRow("title bar button") << QPoint(380, 14) << HTCLIENT;
    QTest::newRow("client") << QPoint(200, 150) << HTCLIENT;
    QTest::newRow("left") << QPoint(0, 150) << HTLEFT;
    QTest::newRow("right") << QPoint(-1, 150) << HTRIGHT;
    QTest::newRow("top over the caption") << QPoint(200, 2) << HTTOP;
    QTest::newRow("bottom") << QPoint(200, -3) << HTBOTTOM;
    QTest::newRow("top left") << QPoint(1, 1) << HTTOPLEFT;
    QTest::newRow("top right") << QPoint(-5, 4) << HTTOPRIGHT;
    QTest::newRow("bottom left") << QPoint(4, -1) << HTBOTTOMLEFT;
    QTest::newRow("bottom right") << QPoint(-1, -5) << HTBOTTOMRIGHT;
    QTest::newRow("inside the left band") << QPoint(5, 150) << HTCLIENT;
}

void TestFramelessNative::hitTest()
{
    QFETCH(QPoint, offset);
    QFETCH(int, hit);
    const QPoint screen = OnScreen(offset);
    const LRESULT answer =
        ::SendMessageW(Handle(), WM_NCHITTEST, 0, MAKELPARAM(screen.x(), screen.y()));
    QCOMPARE(int(answer), hit);
}

void TestFramelessNative::captionDoubleClickMaximizesAndRestores()
{
    // The system asks the window what is under the pointer and, told caption, sends the
    // non-client double click that its own caption handling answers.
    for (const bool maximized : {true, false}) {
        const QPoint caption = OnScreen(QPoint(200, 14));
        const LPARAM where = MAKELPARAM(caption.x(), caption.y());
        const LRESULT hit = ::SendMessageW(Handle(), WM_NCHITTEST, 0, where);
        QCOMPARE(int(hit), HTCAPTION);
        ::SendMessageW(Handle(), WM_NCLBUTTONDBLCLK, WPARAM(hit), where);
        QTRY_COMPARE_WITH_TIMEOUT(bool(::IsZoomed(Handle())), maximized, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->isMaximized(), maximized, 5000);
    }
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TestFramelessNative test;
    return QTest::qExec(&test, argc, argv);
}

#else

// The frameless window under a real window manager: an Xvfb server with Openbox, driven by
// pointer events that xdotool sends through the X server. The program starts itself once more
// inside that session; without Xvfb, Openbox or xdotool the test is skipped.
class TestFramelessWm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void captionDoubleClickMaximizesAndRestores();
    void captionDragMovesTheWindow();
    void bordersShowResizeCursors();

private:
    static bool Xdo(const QStringList &arguments);
    QPoint CaptionPoint() const { return m_bar->mapToGlobal(QPoint(200, 14)); }

    CFramelessWindow *m_window = nullptr;
    QWidget *m_bar = nullptr;
};

bool TestFramelessWm::Xdo(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

void TestFramelessWm::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestFramelessWm::init()
{
    m_window = new CFramelessWindow;
    auto *central = new QWidget(m_window);
    m_window->setCentralWidget(central);
    m_bar = new QWidget(central);
    m_bar->setGeometry(0, 0, 400, 28);
    m_window->setTitleBar(m_bar);
    m_window->setGeometry(100, 100, 400, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTest::qWait(300); // the manager has framed and placed it
}

void TestFramelessWm::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestFramelessWm::captionDoubleClickMaximizesAndRestores()
{
    for (const bool maximized : {true, false}) {
        const QPoint caption = CaptionPoint();
        QVERIFY(Xdo({"mousemove", QString::number(caption.x()), QString::number(caption.y())}));
        QTest::qWait(100);
        QVERIFY(Xdo({"click", "--repeat", "2", "--delay", "80", "1"}));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->isMaximized(), maximized, 5000);
        QTest::qWait(300);
    }
}

void TestFramelessWm::captionDragMovesTheWindow()
{
    const QPoint before = m_window->frameGeometry().topLeft();
    const QPoint caption = CaptionPoint();
    QVERIFY(Xdo({"mousemove", QString::number(caption.x()), QString::number(caption.y())}));
    QTest::qWait(100);
    QVERIFY(Xdo({"mousedown", "1"}));
    for (int step = 1; step <= 8; ++step) {
        QTest::qWait(30);
        QVERIFY(Xdo({"mousemove", QString::number(caption.x() + 10 * step),
                     QString::number(caption.y() + 5 * step)}));
    }
    QTest::qWait(100);
    QVERIFY(Xdo({"mouseup", "1"}));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->frameGeometry().topLeft().x() >= before.x() + 40, 5000);
    QVERIFY(m_window->frameGeometry().topLeft().y() >= before.y() + 20);
}

void TestFramelessWm::bordersShowResizeCursors()
{
    const QPoint right = m_window->mapToGlobal(QPoint(m_window->width() - 2, 150));
    QVERIFY(Xdo({"mousemove", QString::number(right.x() - 40), QString::number(right.y())}));
    QTest::qWait(100);
    QVERIFY(Xdo({"mousemove", QString::number(right.x()), QString::number(right.y())}));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->cursor().shape(), Qt::SizeHorCursor, 5000);
    QVERIFY(Xdo({"mousemove", QString::number(right.x() - 40), QString::number(right.y())}));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->cursor().shape(), Qt::ArrowCursor, 5000);
}

// Stands in for the session when the tools for it are missing.
class TestFramelessWmSkipped : public QObject
{
    Q_OBJECT

private slots:
    void session() { QSKIP("xvfb-run, openbox or xdotool is not installed"); }
};

namespace {

constexpr char SessionVariable[] = "DALMIX_WM_SESSION";

// Runs this program again inside an Xvfb session with Openbox; its exit status is ours.
int RunInSession(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    for (const char *tool : {"xvfb-run", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            TestFramelessWmSkipped skipped;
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty(SessionVariable))
        return RunInSession(argc, argv);
    QApplication application(argc, argv);
    TestFramelessWm test;
    return QTest::qExec(&test, argc, argv);
}

#endif

#include "tst_framelesswm.moc"
