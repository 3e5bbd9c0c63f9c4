#include "windowmainfixture.h"

#include "support/storedsettings.h"
#include "support/xsession.h"

namespace {
// Set in the program that this test starts to store a window geometry ("x,y,width,height").
constexpr char StoreVariable[] = "DALMIX_STORE_GEOMETRY";
// A laptop's screen and a smaller second one, each an X screen of its own.
const QString Screens = QStringLiteral("1366x768x24 1024x600x24");
constexpr int WaitMs = 10000;

QString Describe(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect area = window.screen()->availableGeometry();
    return QStringLiteral("window %1,%2 %3x%4 on %5,%6 %7x%8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

bool Fits(const QWidget &window)
{
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}
} // namespace

// A window geometry stored at one scale or on one screen, restored at another scale or on a
// smaller screen, on an X server with a window manager: the window fits the screen it is on.
class TestScreenFit : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { OpenSettings()->clear(); }
    void storedAtAnotherScaleFits();
    void storedOnALargerScreenFitsASmallerOne();
    void movedToAnotherScreenTakesItsMinimum();
};

void TestScreenFit::initTestCase()
{
    InitFixture();
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void TestScreenFit::storedAtAnotherScaleFits()
{
    // The welcome window almost as large as the screen, stored by the program at 100 %.
    QProcess store;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    environment.insert(QLatin1String(StoreVariable), QStringLiteral("20,20,1300,700"));
    store.setProcessEnvironment(environment);
    store.setProcessChannelMode(QProcess::ForwardedChannels);
    store.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(store.waitForFinished(60000));
    QCOMPARE(store.exitCode(), 0);
    QVERIFY(SettingsContains(*OpenSettings(), SettingsKey::WelcomePageGeometry));

    WindowMain window(TestStore());
    window.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY2_WITH_TIMEOUT(Fits(window), qPrintable(Describe(window)), WaitMs);
}

void TestScreenFit::storedOnALargerScreenFitsASmallerOne()
{
    QScreen *large = QGuiApplication::screens().at(0);
    QScreen *small = QGuiApplication::screens().at(1);
    const QString path = ProfilePath(QStringLiteral("screens.zepdx3"));
    // The editor window on the large screen, larger than the small one.
    const QRect stored = large->availableGeometry().adjusted(10, 5, -10, -5);
    QVERIFY(stored.width() > small->availableGeometry().width());
    {
        WindowMain first(TestStore());
        first.ShowWindow();
        LoadOwnProfile(first, path);
        QTRY_VERIFY_WITH_TIMEOUT(first.isVisible(), WaitMs);
        first.showNormal();
        first.setGeometry(stored);
        QTRY_COMPARE_WITH_TIMEOUT(first.geometry(), stored, WaitMs);
    } // the destructor stores the editor's geometry

    // The next start, on the small screen.
    WindowMain window(TestStore());
    window.winId();
    window.windowHandle()->setScreen(small);
    window.ShowWindow();
    LoadOwnProfile(window, path);
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), WaitMs);
    QCOMPARE(window.screen(), small);
    QTRY_VERIFY2_WITH_TIMEOUT(Fits(window), qPrintable(Describe(window)), WaitMs);
}

void TestScreenFit::movedToAnotherScreenTakesItsMinimum()
{
    QScreen *large = QGuiApplication::screens().at(0);
    QScreen *small = QGuiApplication::screens().at(1);
    WindowMain window(TestStore());
    window.winId();
    window.windowHandle()->setScreen(large);
    window.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize designed = window.minimumSize();
    const QSize room = small->availableGeometry().size();
    // At every scale of the test the small screen has less room than the window's minimum.
    QVERIFY(designed.boundedTo(room) != designed);

    window.windowHandle()->setScreen(small);
    QTRY_COMPARE_WITH_TIMEOUT(window.screen(), small, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window.minimumSize().boundedTo(room), window.minimumSize(), WaitMs);
    // Back where there is room, the minimum is the form's again.
    window.windowHandle()->setScreen(large);
    QTRY_COMPARE_WITH_TIMEOUT(window.screen(), large, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window.minimumSize(), designed, WaitMs);
}

// The program as the user left it at another scale: its welcome window at the given geometry.
static int StoreGeometry(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
    const QStringList numbers = qEnvironmentVariable(StoreVariable).split(QLatin1Char(','));
    if (numbers.size() != 4)
        return 2;
    const QRect geometry(numbers.at(0).toInt(), numbers.at(1).toInt(), numbers.at(2).toInt(),
                         numbers.at(3).toInt());
    WindowMain window(TestStore());
    window.ShowWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.setGeometry(geometry);
    return QTest::qWaitFor([&] { return window.geometry() == geometry; }, WaitMs) ? 0 : 1;
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(StoreVariable))
        return StoreGeometry(argc, argv);
    if (!XSession::IsInside()) {
        // Qt restores a geometry only where the screen's width then and now differ by a quarter
        // at most: at 125 % it restores the stored size, at 150 % it keeps the window as it was.
        for (const char *scale : {"1.25", "1.5"}) {
            const int status =
                XSession::Start(argc, argv, Screens, {QStringLiteral("QT_SCALE_FACTOR=") + scale});
            if (status != 0)
                return status;
        }
        return 0;
    }
    QApplication application(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
