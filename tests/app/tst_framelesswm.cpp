#include <QApplication>
#include <QTest>

#include "app/cframelesswindow.h"
#include "support/xsession.h"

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

    CFramelessWindow *m_window = nullptr;
    QWidget *m_bar = nullptr;
};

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
        QVERIFY(XSession::Xdo(
            {"mousemove", QString::number(caption.x()), QString::number(caption.y())}));
        QTest::qWait(100);
        QVERIFY(XSession::Xdo({"click", "--repeat", "2", "--delay", "80", "1"}));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->isMaximized(), maximized, 5000);
        QTest::qWait(300);
    }
}

void TestFramelessWm::captionDragMovesTheWindow()
{
    const QPoint before = m_window->frameGeometry().topLeft();
    const QPoint caption = CaptionPoint();
    QVERIFY(
        XSession::Xdo({"mousemove", QString::number(caption.x()), QString::number(caption.y())}));
    QTest::qWait(100);
    QVERIFY(XSession::Xdo({"mousedown", "1"}));
    for (int step = 1; step <= 8; ++step) {
        QTest::qWait(30);
        QVERIFY(XSession::Xdo({"mousemove", QString::number(caption.x() + 10 * step),
                               QString::number(caption.y() + 5 * step)}));
    }
    QTest::qWait(100);
    QVERIFY(XSession::Xdo({"mouseup", "1"}));
    // As far as the pointer went, the drag threshold included.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->frameGeometry().topLeft(), before + QPoint(80, 40), 5000);
}

void TestFramelessWm::bordersShowResizeCursors()
{
    const QPoint right = m_window->mapToGlobal(QPoint(m_window->width() - 2, 150));
    QVERIFY(
        XSession::Xdo({"mousemove", QString::number(right.x() - 40), QString::number(right.y())}));
    QTest::qWait(100);
    QVERIFY(XSession::Xdo({"mousemove", QString::number(right.x()), QString::number(right.y())}));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->cursor().shape(), Qt::SizeHorCursor, 5000);
    QVERIFY(
        XSession::Xdo({"mousemove", QString::number(right.x() - 40), QString::number(right.y())}));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->cursor().shape(), Qt::ArrowCursor, 5000);
}

int main(int argc, char *argv[])
{
    if (!XSession::IsInside())
        return XSession::Start(argc, argv, QStringLiteral("1280x800x24"));
    QApplication application(argc, argv);
    TestFramelessWm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_framelesswm.moc"
