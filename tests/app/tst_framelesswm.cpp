#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "app/cframelesswindow.h"
#include "support/xsession.h"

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
    const auto rect = [this] {
        RECT now{};
        ::GetWindowRect(Handle(), &now);
        return QRect(QPoint(now.left, now.top), QPoint(now.right - 1, now.bottom - 1));
    };
    const QRect restored = rect();
    for (const bool maximized : {true, false}) {
        const QPoint caption = OnScreen(QPoint(200, 14));
        const LPARAM where = MAKELPARAM(caption.x(), caption.y());
        const LRESULT hit = ::SendMessageW(Handle(), WM_NCHITTEST, 0, where);
        QCOMPARE(int(hit), HTCAPTION);
        ::SendMessageW(Handle(), WM_NCLBUTTONDBLCLK, WPARAM(hit), where);
        // Generous: a loaded wine takes its time to size the window.
        QTRY_COMPARE_WITH_TIMEOUT(bool(::IsZoomed(Handle())), maximized, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->isMaximized(), maximized, 60000);
        // The next caption point is taken from the window as the system has sized it.
        QTRY_COMPARE_WITH_TIMEOUT(rect() != restored, maximized, 60000);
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
    QPoint CaptionPoint() const { return m_bar->mapToGlobal(QPoint(200, 14)); }
    // Moves the pointer there and waits until the window has seen it arrive: the X server
    // keeps the order of what xdotool sends, the program takes its time to read it.
    bool PointTo(const QPoint &global);
    bool eventFilter(QObject *watched, QEvent *event) override;

    CFramelessWindow *m_window = nullptr;
    QWidget *m_bar = nullptr;
    QPoint m_pointerSeen;
};

bool TestFramelessWm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        m_pointerSeen = static_cast<QMouseEvent *>(event)->globalPos();
    return QObject::eventFilter(watched, event);
}

bool TestFramelessWm::PointTo(const QPoint &global)
{
    // A pointer already there moves nowhere and brings no event.
    if (QCursor::pos() == global && !PointTo(global + QPoint(1, 0)))
        return false;
    if (!XSession::Xdo({"mousemove", QString::number(global.x()), QString::number(global.y())}))
        return false;
    return QTest::qWaitFor([&] { return m_pointerSeen == global; }, 10000);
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
    // Active once the manager has taken and placed it.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_window->windowHandle()->installEventFilter(this);
    m_pointerSeen = QPoint();
}

void TestFramelessWm::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestFramelessWm::captionDoubleClickMaximizesAndRestores()
{
    const QSize restored = m_window->size();
    for (const bool maximized : {true, false}) {
        QVERIFY(PointTo(CaptionPoint()));
        QVERIFY(XSession::Xdo({"click", "--repeat", "2", "--delay", "80", "1"}));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->isMaximized(), maximized, 10000);
        // The state is the program's at once, the size comes when the manager has applied it;
        // the next caption point is taken from there.
        const QSize size = maximized ? m_window->screen()->availableGeometry().size() : restored;
        QTRY_COMPARE_WITH_TIMEOUT(m_window->frameGeometry().size(), size, 10000);
    }
}

void TestFramelessWm::captionDragMovesTheWindow()
{
    const QPoint before = m_window->frameGeometry().topLeft();
    const QPoint caption = CaptionPoint();
    QVERIFY(PointTo(caption));
    QVERIFY(XSession::Xdo({"mousedown", "1"}));
    for (int step = 1; step <= 8; ++step)
        QVERIFY(PointTo(caption + QPoint(10 * step, 5 * step)));
    QVERIFY(XSession::Xdo({"mouseup", "1"}));
    // As far as the pointer went, the drag threshold included.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->frameGeometry().topLeft(), before + QPoint(80, 40), 10000);
}

void TestFramelessWm::bordersShowResizeCursors()
{
    const QPoint right = m_window->mapToGlobal(QPoint(m_window->width() - 2, 150));
    const QPoint inside = right - QPoint(40, 0);
    QVERIFY(PointTo(inside));
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(PointTo(right));
    QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
    QVERIFY(PointTo(inside));
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

int main(int argc, char *argv[])
{
    if (!XSession::IsInside())
        return XSession::Start(argc, argv, QStringLiteral("1280x800x24"));
    QApplication application(argc, argv);
    TestFramelessWm test;
    return QTest::qExec(&test, argc, argv);
}

#endif

#include "tst_framelesswm.moc"
