#include <QApplication>
#include <QScreen>
#include <QTest>

#include "app/windowmain.h"
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "ui/settings.h"

// The main window on a screen smaller than the window itself: the offscreen screen of
// 800 x 600 pixels at twice the scale, 400 x 300 logical pixels against a window of at least
// 800 x 500.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstShowKeepsTitleBarOnScreen();
    void storedOffScreenComesBack();
};

void TestWindowPlacement::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 400, 300));
}

void TestWindowPlacement::init()
{
    OpenSettings()->clear();
}

void TestWindowPlacement::firstShowKeepsTitleBarOnScreen()
{
    WindowMain window(TestStore());
    window.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry().topLeft(), QPoint(0, 0));
}

void TestWindowPlacement::storedOffScreenComesBack()
{
    {
        WindowMain first(TestStore());
        first.ShowWindow();
        first.move(-300, -250);
    } // the destructor stores the welcome geometry
    WindowMain window(TestStore());
    window.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry().topLeft(), QPoint(0, 0));
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
