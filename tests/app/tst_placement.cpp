/*
 * Runs the placement rules on plain QMainWindows, so no part of the program's own window is
 * needed. The two static calculations are checked against data rows, the first with a fixed 800 by
 * 600 area. The other tests build a WindowPlacement around a window and a settings store, call it,
 * and read the window's geometry or minimum sizes back. The store is shared by all tests and
 * emptied before each, so a layout reaches a window only when the test itself has stored it.
 */
#include <QApplication>
#include <QDataStream>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include "app/windowplacement.h"
#include "ui/settingsstore.h"

// The placement of a plain main window without a system frame, as the program's own window is,
// apart from that window: the rules that keep it on the screen, and its layout stored and
// restored under a page's keys.
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void shiftInto_data();
    void shiftInto();
    void storedNormalGeometry_data();
    void storedNormalGeometry();
    void savedLayoutComesBack();
    void absentLayoutIsNotRestored();
    void minimumFitsTheScreen();
    void oversizeWindowIsKeptOnScreen();
    void geometryOfAnotherScaleIsKeptOnScreen();

private:
    SettingsStore m_settings;
    const QString m_geometryKey = SettingsKey::WelcomePageGeometry;
    const QString m_stateKey = SettingsKey::WelcomePageState;
};

void TestPlacement::init()
{
    m_settings.Open()->clear();
}

void TestPlacement::shiftInto_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("shift");

    QTest::newRow("inside: stays") << QRect(10, 10, 100, 100) << QPoint(0, 0);
    // The rectangle ends at 850 and 680 in an area of 800 by 600, so it moves back by 50 and 80.
    QTest::newRow("past the right and bottom: back in")
        << QRect(750, 580, 100, 100) << QPoint(-50, -80);
    QTest::newRow("past the left and top: back in") << QRect(-30, -5, 100, 100) << QPoint(30, 5);
    // 900 by 700 cannot fit by moving: the shift brings the top left corner to 0, 0 and leaves 100
    // hanging out at the right and at the bottom.
    QTest::newRow("wider and taller: top left wins") << QRect(-20, 30, 900, 700) << QPoint(20, -30);
    QTest::newRow("exactly the area: stays") << QRect(0, 0, 800, 600) << QPoint(0, 0);
}

void TestPlacement::shiftInto()
{
    QFETCH(QRect, rect);
    QFETCH(QPoint, shift);
    QCOMPARE(WindowPlacement::ShiftInto(rect, QRect(0, 0, 800, 600)), shift);
}

void TestPlacement::storedNormalGeometry_data()
{
    QTest::addColumn<QByteArray>("geometry");
    QTest::addColumn<QRect>("normal");

    QMainWindow window;
    window.setGeometry(40, 50, 300, 200);
    const QByteArray saved = window.saveGeometry();
    QTest::newRow("as Qt wrote it") << saved << window.normalGeometry();
    QTest::newRow("empty") << QByteArray() << QRect();
    // Twenty bytes end inside the first stored rectangle: 8 bytes of header come before it and it
    // takes 16.
    QTest::newRow("cut short") << saved.left(20) << QRect();
    QByteArray otherMagic = saved;
    // The XOR flips bits whatever the byte was, so the magic surely differs while the length stays
    // right.
    otherMagic[0] = char(otherMagic[0] ^ 0x55);
    QTest::newRow("another magic") << otherMagic << QRect();
    QTest::newRow("text") << QByteArray("geometry") << QRect();
}

void TestPlacement::storedNormalGeometry()
{
    QFETCH(QByteArray, geometry);
    QFETCH(QRect, normal);
    QCOMPARE(WindowPlacement::StoredNormalGeometry(geometry), normal);
}

void TestPlacement::savedLayoutComesBack()
{
    // The first window and its placement are gone before the second is built, so the position can
    // come back only through the store.
    QRect placed;
    {
        QMainWindow window(nullptr, Qt::FramelessWindowHint);
        WindowPlacement placement(window, m_settings);
        window.setGeometry(60, 70, 320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Read after the window is exposed, as showing it may move it from the geometry asked for.
        placed = window.geometry();
        // The extra pair goes into the store in the same call as the layout.
        placement.Save(m_geometryKey, m_stateKey, {{SettingsKey::NumberFormat, 1}});
    }
    QCOMPARE(m_settings.Value(SettingsKey::NumberFormat).toInt(), 1);
    QMainWindow window(nullptr, Qt::FramelessWindowHint);
    WindowPlacement placement(window, m_settings);
    QVERIFY(placement.Restore(m_geometryKey, m_stateKey));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), placed);
}

void TestPlacement::absentLayoutIsNotRestored()
{
    QMainWindow window;
    window.setGeometry(60, 70, 320, 240);
    WindowPlacement placement(window, m_settings);
    // With nothing stored, Restore reports false and leaves the window where it was.
    QVERIFY(!placement.Restore(m_geometryKey, m_stateKey));
    QCOMPARE(window.geometry(), QRect(60, 70, 320, 240));
}

void TestPlacement::minimumFitsTheScreen()
{
    QMainWindow window;
    auto *page = new QWidget;
    window.setCentralWidget(page);
    window.setMinimumSize(2000, 500);
    page->setMinimumSize(300, 2000);
    WindowPlacement placement(window, m_settings);
    placement.AddFittedWidget(&window);
    // The 30 is height the page must leave free: on a screen with 800 by 600 available, its
    // minimum of 300 by 2000 becomes 300 by 570.
    placement.AddFittedWidget(page, 30);
    QScreen *screen = placement.Screen();
    QVERIFY(screen);
    const QSize room = screen->availableGeometry().size();
    placement.FitMinimumToScreen(screen);
    // Only the side that is too large shrinks. This expects a screen at most 2000 wide and at
    // least 500 high.
    QCOMPARE(window.minimumSize(), QSize(room.width(), 500));
    QCOMPARE(page->minimumSize(), QSize(300, room.height() - 30));
    // Each keeps what its form gave it for a larger screen later.
    placement.FitMinimumToScreen(screen);
    QCOMPARE(page->minimumSize(), QSize(300, room.height() - 30));
}

void TestPlacement::oversizeWindowIsKeptOnScreen()
{
    QMainWindow window;
    WindowPlacement placement(window, m_settings);
    placement.AddFittedWidget(&window);
    const QRect area = placement.Screen()->availableGeometry();
    // Off at the right and the top, and larger than the area both ways, so moving alone cannot
    // bring it in: it must shrink too.
    window.setGeometry(area.right() - 50, area.top() - 40, area.width() + 200, area.height() + 100);
    placement.KeepOnScreen();
    QVERIFY(area.contains(window.frameGeometry()));
}

void TestPlacement::geometryOfAnotherScaleIsKeptOnScreen()
{
    QMainWindow window(nullptr, Qt::FramelessWindowHint);
    WindowPlacement placement(window, m_settings);
    placement.AddFittedWidget(&window);
    const QRect area = placement.Screen()->availableGeometry();
    // As a session at another scale stored it: its screen twice as wide in Qt's units, which
    // Qt's restore refuses.
    QByteArray stored = window.saveGeometry();
    QDataStream stream(&stored, QIODevice::ReadWrite);
    stream.setVersion(QDataStream::Qt_4_0);
    // The screen width follows the magic, two version numbers, two rectangles of 16 bytes, the
    // screen number and two flag bytes, at byte 46. Writing there replaces four bytes and leaves
    // the rest as saved.
    constexpr int ScreenWidthOffset = 4 + 2 + 2 + 16 + 16 + 4 + 1 + 1;
    stream.device()->seek(ScreenWidthOffset);
    stream << qint32(area.width() * 2);
    m_settings.SetValue(m_geometryKey, stored);
    // Shows that Qt itself turns these bytes down, so the success of Restore below does not rest
    // on Qt accepting them.
    QVERIFY(!QMainWindow().restoreGeometry(stored));
    // Twice the area each way, so the last check fails unless Restore also fits the window to the
    // screen.
    window.setGeometry(area.x() + 10, area.y() + 10, area.width() * 2, area.height() * 2);
    QVERIFY(placement.Restore(m_geometryKey, m_stateKey));
    QVERIFY(area.contains(window.frameGeometry()));
}

QTEST_MAIN(TestPlacement)

#include "tst_placement.moc"
