/*
 * Runs a main window, changes its place, page or state and lets it go, then starts a second one or
 * looks into the store, so that the settings carry the state from one window to the next. The
 * inner blocks matter: a window's destructor writes settings, so the first window has to be gone
 * before the second is built. The tests for unwanted writes watch the settings file itself and
 * therefore run on Unix only. The expected rectangles rest on the offscreen screen of 800 x 600.
 */
#include "support/storedsettings.h"
#include "windowmainfixture.h"

// Window geometry: what each page stores and restores, and what closing writes.
class TestWindowMainGeometry : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void welcomeGeometry_data();
    void welcomeGeometry();
    void mainPageGeometry_data();
    void mainPageGeometry();
    void storedAtTopEdge_data();
    void storedAtTopEdge();
    void closingUnchangedWritesNoSettings_data();
    void closingUnchangedWritesNoSettings();
    void secondStartWritesNoSetting();
    void firstStartStoresAfterItsFirstFrame_data();
    void firstStartStoresAfterItsFirstFrame();
    void maximizeToggles();
};

void TestWindowMainGeometry::welcomeGeometry_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("first start: minimum size in the centre of the screen") << false;
    QTest::newRow("moved and resized: comes back so") << true;
}

void TestWindowMainGeometry::welcomeGeometry()
{
    QFETCH(bool, stored);
    // Within the offscreen screen of 800 x 600: a larger window is moved onto it.
    const QRect moved(QPoint(0, 40), QSize(800, 540));
    if (stored) {
        // The rectangle ends at 40 + 540 = 580, above the lower edge at 600, so restoring has no
        // reason to move it.
        WindowMain first(TestStore());
        first.show();
        first.setGeometry(moved);
    } // the destructor stores the welcome geometry
    WindowMain window(TestStore());
    // The window isn't shown yet: its geometry has to be in place once the constructor returns.
    if (stored) {
        QCOMPARE(window.geometry(), moved);
        return;
    }
    // On the 800 x 600 screen the centre is (399, 299). That gives x = 399 - 400 = -1, raised to
    // 0, and y = 299 - 250 = 49.
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    QCOMPARE(window.size(), QSize(800, 500));
    // Centred, then kept on the screen: the centre of 800 pixels is pixel 399.
    QCOMPARE(window.pos(), QPoint(qMax(0, centre.x() - 400), centre.y() - 250));
}

void TestWindowMainGeometry::mainPageGeometry_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("maximized");

    // The first column picks the branches of the test: "nothing" skips the first window,
    // "maximized" takes what loading a profile leaves, and the others alter the window or the
    // store afterwards.
    QTest::newRow("nothing stored: maximised") << "nothing" << true;
    QTest::newRow("only the editor's splitter stored: maximised") << "splitter" << true;
    QTest::newRow("left maximised: maximised again") << "maximized" << true;
    QTest::newRow("left normal: normal again") << "normal" << false;
    QTest::newRow("unreadable geometry: the window stays as it was") << "garbage" << false;
}

void TestWindowMainGeometry::mainPageGeometry()
{
    QFETCH(QString, stored);
    QFETCH(bool, maximized);
    // The first window ends with this block, and its destructor writes the settings that the next
    // block edits.
    if (stored != QLatin1String("nothing")) {
        WindowMain first(TestStore());
        first.show();
        LoadOwnProfile(first, ProfilePath("geometry.zepdx3"));
        if (stored == QLatin1String("normal"))
            first.showNormal();
    }
    {
        // Opened in a block of its own, so that the changes are finished before the next window
        // reads the store.
        const auto settings = OpenSettings();
        if (stored == QLatin1String("splitter")) {
            // Both window keys go, while the splitter's key must still be there. Without that
            // check this row could turn into a copy of the one with nothing stored.
            settings->remove(SettingsKey::WindowMainGeometry);
            settings->remove(SettingsKey::WindowMainState);
            QVERIFY(SettingsContains(*settings, SettingsKey::MarkerEditSplitterGeo));
        } else if (stored == QLatin1String("garbage")) {
            // The key exists but its value can't be used. The outcome differs from a missing key,
            // which maximises the window: here it stays normal.
            SetSettingsValue(*settings, SettingsKey::WindowMainGeometry, QByteArray("no geometry"));
        }
    }
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("geometry.zepdx3"));
    QCOMPARE(window.isMaximized(), maximized);
}

void TestWindowMainGeometry::storedAtTopEdge_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("restored");

    // The offscreen screen is 800 x 600; the welcome window's minimum is 800 x 500.
    QTest::newRow("at the top edge: where it was")
        << QRect(0, 0, 800, 500) << QRect(0, 0, 800, 500);
    // 300 + 500 = 800 is 200 past the lower edge, so y becomes 600 - 500 = 100. The size stays.
    QTest::newRow("partly below the screen: moved up")
        << QRect(0, 300, 800, 500) << QRect(0, 100, 800, 500);
    QTest::newRow("above the screen: moved down")
        << QRect(0, -200, 800, 500) << QRect(0, 0, 800, 500);
    // As stored at a smaller scale, or on a larger screen.
    QTest::newRow("larger than the screen: as large as the screen")
        << QRect(0, 0, 1000, 700) << QRect(0, 0, 800, 600);
    // The width is cut from 900 to 800, which leaves 0 as the only x that fits. 50 + 500 = 550 is
    // within the height, so y stays at 50.
    QTest::newRow("wider, past the right edge: as wide as the screen")
        << QRect(200, 50, 900, 500) << QRect(0, 50, 800, 500);
}

void TestWindowMainGeometry::storedAtTopEdge()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, restored);
    {
        WindowMain first(TestStore());
        first.show();
        first.setGeometry(stored);
        // Makes sure that the platform took the rectangle as given, even outside the screen. The
        // correction checked below then belongs to restoring, not to setGeometry().
        QCOMPARE(first.geometry(), stored);
    } // the destructor stores the welcome geometry
    WindowMain window(TestStore());
    window.show();
    QCOMPARE(window.geometry(), restored);
}

void TestWindowMainGeometry::closingUnchangedWritesNoSettings_data()
{
    QTest::addColumn<bool>("editorPage");
    QTest::newRow("welcome page") << false;
    QTest::newRow("editor page") << true;
}

void TestWindowMainGeometry::closingUnchangedWritesNoSettings()
{
#ifndef Q_OS_UNIX
    QSKIP("the registry keeps no file to look at");
#else
    QFETCH(bool, editorPage);
    const QString store = OpenSettings()->fileName();
    // The identity of the store's file: every write replaces it with a new one.
    const auto written = [&store] {
        struct stat info
        {};
        // A file system may give the number of a deleted file to its successor, so the nanoseconds
        // of the last change are joined to it. A file that can't be found gives an empty string,
        // which the check after the loop rejects.
        return ::stat(QFile::encodeName(store).constData(), &info) == 0
                   ? QString::number(info.st_ino) + QLatin1Char('/')
                         + QString::number(info.st_mtim.tv_nsec)
                   : QString();
    };
    QString before;
    for (int start = 0; start < 2; ++start) {
        WindowMain window(TestStore());
        window.show();
        // A first start stores settings after its first frame, so the window has to get that far
        // before it is closed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (editorPage)
            CreateOwnProfile(window);
        // Taken in the second start only, just before closing. What the first start and the
        // opening of the second wrote is already in it.
        if (start == 1)
            before = written();
        window.close();
    }
    // The second start left the window as the first had it: nothing to write on closing.
    QVERIFY(!before.isEmpty());
    // Read after the loop has destroyed the second window, so writes by its destructor would show
    // as well as those of close().
    QCOMPARE(written(), before);
#endif
}

void TestWindowMainGeometry::secondStartWritesNoSetting()
{
#ifdef Q_OS_UNIX
    {
        // Leaves a filled store behind: even a window that draws no frame stores its settings at
        // its end.
        WindowMain first(TestStore());
        first.ShowWindow();
    }
    const QByteArray file = QFile::encodeName(OpenSettings()->fileName());
    struct stat before = {};
    QCOMPARE(::stat(file.constData(), &before), 0);
    // A write replaces the file by a new one: the same file means nothing was written.
    WindowMain second(TestStore());
    second.ShowWindow();
    // Gives writes that were put off to the event loop their chance, or the comparison would come
    // too early to see them.
    QCoreApplication::processEvents();
    struct stat after = {};
    QCOMPARE(::stat(file.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(ThemeManager::Instance()->Theme(),
             SettingsValue(*OpenSettings(), SettingsKey::Theme).toInt());
#else
    QSKIP("The settings are the registry here");
#endif
}

void TestWindowMainGeometry::firstStartStoresAfterItsFirstFrame_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("first frame drawn: stored then") << true;
    QTest::newRow("gone before its first frame: stored at its end") << false;
}

void TestWindowMainGeometry::firstStartStoresAfterItsFirstFrame()
{
    QFETCH(bool, shown);
    const auto stored = [] {
        const auto settings = OpenSettings();
        // Each call opens the store anew and sees what is there now. The theme needs both checks:
        // a missing value reads as 0, which is also the number of the dark theme.
        return SettingsContains(*settings, SettingsKey::LastPath)
               && SettingsContains(*settings, SettingsKey::AppLanguage)
               && SettingsValue(*settings, SettingsKey::Theme).toInt()
                      == ThemeManager::Instance()->Theme()
               && SettingsContains(*settings, SettingsKey::Theme);
    };
    {
        WindowMain window(TestStore());
        window.ShowWindow();
        // A sync of the store to disk, which a busy disk holds for long, waits for the frame.
        QVERIFY(OpenSettings()->allKeys().isEmpty());
        if (shown) {
            // Storing comes some time after the frame, so the condition is polled while events
            // run.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(stored());
        }
    }
    // The window is gone by now. In the row without a frame its destructor is what must have
    // stored the values; in the other row they must have survived it.
    QVERIFY(stored());
}

void TestWindowMainGeometry::maximizeToggles()
{
    WindowMain window(TestStore());
    window.show();
    QVERIFY(QMetaObject::invokeMethod(&window, "on_btnMaximize_clicked"));
    QVERIFY(window.isMaximized());
    QVERIFY(QMetaObject::invokeMethod(&window, "on_btnMaximize_clicked"));
    QVERIFY(!window.isMaximized());
}

QTEST_MAIN(TestWindowMainGeometry)
#include "tst_windowmaingeometry.moc"
