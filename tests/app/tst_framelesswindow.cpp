/*
 * Checks which part of a frameless window a point belongs to, and what mouse gestures there do.
 * The first tests ask the border and caption functions directly with fixed geometry. The later
 * ones send mouse events to a subclass that records requested system moves and resizes instead of
 * passing them on, then look at those records, the window state, its position or its cursor. They
 * share no state, as each builds its own window.
 */
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "app/cframelesswindow.h"

namespace {

// Stands in for a window manager: it takes every system move and resize, and from then on the
// pointer is its own for the rest of the gesture, so the window sees no more of its events.
class ManagedWindow : public CFramelessWindow
{
public:
    // The fixed layout that the positions in the gesture tests count on: a window of 400 by 300
    // with a title bar 28 high across its top.
    ManagedWindow()
    {
        auto *central = new QWidget(this);
        setCentralWidget(central);
        bar = new QWidget(central);
        bar->setGeometry(0, 0, 400, 28);
        setTitleBar(bar);
        resize(400, 300);
    }

    // Delivers a mouse event as the window system would, unless the manager holds the pointer.
    void Mouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
    {
        // From the first accepted system move or resize on, events are dropped, as the manager
        // would keep them.
        if (grabbed)
            return;
        // Qt reports a move with no causing button; the buttons still held go in the separate
        // argument, which for a release is the state after it.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Belongs to the central widget, which deletes it.
    QWidget *bar = nullptr;
    // Counts the requests for a system move, so 0 shows that a gesture never asked for one.
    int moves = 0;
    QList<Qt::Edges> resizes;
    // Set by the first accepted move or resize and not cleared again, so one window serves for one
    // such gesture.
    bool grabbed = false;
    // As on a compositor that keeps window positions to itself.
    bool byHand = false;

protected:
    // Switches the window between moving itself and leaving the move to the manager.
    bool CanMoveByHand() const override { return byHand; }
    bool StartSystemMove() override
    {
        ++moves;
        grabbed = true;
        // True tells the window that the manager has taken the gesture over.
        return true;
    }
    bool StartSystemResize(Qt::Edges edges) override
    {
        resizes.append(edges);
        grabbed = true;
        return true;
    }
};

} // namespace

class TestFramelessWindow : public QObject
{
    Q_OBJECT

private slots:
    void borderHit_data();
    void borderHit();
    void narrowBorderHit_data();
    void narrowBorderHit();
    void captionAreas_data();
    void captionAreas();
    void titleBarDestroyed();
    void replacedTitleBarDestroyed();
    void captionDoubleClickMaximizes();
    void captionDragMovesThroughManager();
    void captionDragByHandFollowsThePointer();
    void borderPressResizesThroughManager();
    void borderCursors_data();
    void borderCursors();
};

void TestFramelessWindow::borderHit_data()
{
    // The two flags say whether width and height can change; a fixed direction has no bands.
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("expected");

    // Window rectangle (100, 100) to (400, 300), exclusive ends; band width 5.
    QTest::newRow("left edge is inside")
        << QPoint(100, 200) << true << true << int(CFramelessWindow::HitLeft);
    QTest::newRow("right coordinate is outside")
        << QPoint(400, 200) << true << true << int(CFramelessWindow::HitNone);
    // With the end at 400 left out, the right band covers x 395 to 399, so 399 hits and 400 does
    // not.
    QTest::newRow("last pixel before right")
        << QPoint(399, 200) << true << true << int(CFramelessWindow::HitRight);
    QTest::newRow("bottom coordinate is outside")
        << QPoint(200, 300) << true << true << int(CFramelessWindow::HitNone);
    // The top band covers y 100 to 104; 104 is its last row, and 105 in the next test row is
    // already inside.
    QTest::newRow("top band") << QPoint(200, 104) << true << true << int(CFramelessWindow::HitTop);
    QTest::newRow("just below top band")
        << QPoint(200, 105) << true << true << int(CFramelessWindow::HitNone);
    // x 101 lies in the left band, 100 to 104, and y 298 in the bottom band, 295 to 299. Both
    // together must give the corner, not one of the edges.
    QTest::newRow("corner wins over edges")
        << QPoint(101, 298) << true << true << int(CFramelessWindow::HitBottomLeft);
    QTest::newRow("top right corner")
        << QPoint(398, 101) << true << true << int(CFramelessWindow::HitTopRight);
    QTest::newRow("fixed width: no left band")
        << QPoint(100, 200) << false << true << int(CFramelessWindow::HitNone);
    // The point is in the left and the top band, but with the width fixed only the top one counts.
    QTest::newRow("fixed width: corner is only top")
        << QPoint(100, 100) << false << true << int(CFramelessWindow::HitTop);
    QTest::newRow("fixed height: corner is only right")
        << QPoint(399, 299) << true << false << int(CFramelessWindow::HitRight);
    QTest::newRow("inside") << QPoint(200, 200) << true << true << int(CFramelessWindow::HitNone);
}

void TestFramelessWindow::narrowBorderHit_data()
{
    // In a width of 8 the left band covers x 0 to 4 and the right one 3 to 7, so x 4 is in both
    // and the order of the checks decides. The same holds for the height with y.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("expected");

    // Window at (0, 0) smaller than two bands: both bands hold the point.
    QTest::newRow("narrow window: right wins over left")
        << QSize(8, 200) << QPoint(4, 100) << int(CFramelessWindow::HitRight);
    QTest::newRow("short window: top wins over bottom")
        << QSize(200, 8) << QPoint(100, 4) << int(CFramelessWindow::HitTop);
    QTest::newRow("tiny window: top right wins over every corner")
        << QSize(8, 8) << QPoint(4, 4) << int(CFramelessWindow::HitTopRight);
}

void TestFramelessWindow::narrowBorderHit()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pos);
    QFETCH(int, expected);
    QCOMPARE(CFramelessWindow::BorderHit(QRect(QPoint(0, 0), size), pos, 5, true, true), expected);
}

void TestFramelessWindow::borderHit()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QFETCH(int, expected);
    // Given as a size, so the rectangle ends before 400 and 300. QRect::right() would answer 399
    // here, a difference that the edge rows are there to catch.
    const QRect window(QPoint(100, 100), QSize(300, 200));
    QCOMPARE(CFramelessWindow::BorderHit(window, pos, 5, horizontal, vertical), expected);
}

void TestFramelessWindow::captionAreas_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("caption");

    QTest::newRow("empty spot of the title bar") << "bar" << true;
    QTest::newRow("a button is clickable") << "button" << false;
    QTest::newRow("the caption label drags") << "title" << true;
    // The container is not registered as a caption widget, so its free area does not drag although
    // the logo inside it does.
    QTest::newRow("logo container around the logo") << "logoBox" << false;
    QTest::newRow("the logo drags") << "logo" << true;
    QTest::newRow("outside the title bar") << "below" << false;
}

void TestFramelessWindow::captionAreas()
{
    QFETCH(QString, target);
    QFETCH(bool, caption);

    // Nests the logo in a container and the title and button directly in the bar, so that the
    // answer must come from the innermost widget at the point.
    CFramelessWindow window;
    auto *central = new QWidget(&window);
    window.setCentralWidget(central);
    auto *bar = new QWidget(central);
    bar->setGeometry(0, 0, 400, 28);
    auto *logoBox = new QWidget(bar);
    logoBox->setGeometry(0, 0, 40, 28);
    auto *logo = new QLabel(logoBox);
    logo->setGeometry(8, 2, 24, 24);
    auto *title = new QLabel(QStringLiteral("Title"), bar);
    title->setGeometry(40, 0, 100, 28);
    auto *button = new QToolButton(bar);
    button->setGeometry(300, 0, 45, 28);
    window.resize(400, 300);
    window.setTitleBar(bar);
    window.addCaptionWidget(logo);
    window.addCaptionWidget(title);
    window.addCaptionWidget(title); // twice is once
    // A null widget has to be accepted and must not change any of the answers.
    window.addCaptionWidget(nullptr);
    window.show();

    // In coordinates of the central widget. The logo covers x 8 to 31 there, so x 20 is on it,
    // while x 3 meets just its container.
    const QMap<QString, QPoint> points = {
        {"bar", QPoint(200, 14)},   {"button", QPoint(310, 14)}, {"title", QPoint(60, 14)},
        {"logoBox", QPoint(3, 14)}, {"logo", QPoint(20, 14)},    {"below", QPoint(200, 100)},
    };
    const QPoint global = central->mapToGlobal(points.value(target));
    QCOMPARE(window.IsCaptionAt(global), caption);
}

void TestFramelessWindow::titleBarDestroyed()
{
    CFramelessWindow window;
    auto *bar = new QWidget(&window);
    bar->setGeometry(0, 0, 200, 28);
    window.resize(300, 200);
    window.setTitleBar(bar);
    // Worked out while the bar exists, since it is needed again after the bar is deleted.
    const QPoint inside = bar->mapToGlobal(QPoint(50, 10));
    QVERIFY(window.IsCaptionAt(inside));
    delete bar;
    // The window must let go of a title bar that others delete, or the next caption query would
    // use a dangling pointer.
    QCOMPARE(window.TitleBar(), nullptr);
    QVERIFY(!window.IsCaptionAt(inside));
}

void TestFramelessWindow::replacedTitleBarDestroyed()
{
    CFramelessWindow window;
    auto *first = new QWidget(&window);
    auto *second = new QWidget(&window);
    window.setTitleBar(first);
    window.setTitleBar(second);
    // The first bar is no longer in use; its end must not clear the pointer to the second.
    delete first;
    QCOMPARE(window.TitleBar(), second);
}

void TestFramelessWindow::captionDoubleClickMaximizes()
{
    ManagedWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint caption(200, 14);
    // All five events hit the same point, so no drag distance builds up. Had a press alone started
    // a system move, the manager would have swallowed the rest and the window would not be
    // maximized.
    const auto doubleClick = [&] {
        window.Mouse(window.bar, QEvent::MouseButtonPress, caption, Qt::LeftButton);
        window.Mouse(window.bar, QEvent::MouseButtonRelease, caption, Qt::NoButton);
        window.Mouse(window.bar, QEvent::MouseButtonPress, caption, Qt::LeftButton);
        window.Mouse(window.bar, QEvent::MouseButtonDblClick, caption, Qt::LeftButton);
        window.Mouse(window.bar, QEvent::MouseButtonRelease, caption, Qt::NoButton);
    };
    doubleClick();
    QCOMPARE(window.moves, 0);
    QVERIFY(window.isMaximized());
    // The same gesture on the maximized window brings it back to normal.
    doubleClick();
    QCOMPARE(window.moves, 0);
    QVERIFY(!window.isMaximized());
}

void TestFramelessWindow::captionDragMovesThroughManager()
{
    ManagedWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint caption(200, 14);
    // One pixel short of the drag distance: with a distance of 10 the pointer goes from x 200 to
    // 209 and the press may still become a click.
    const QPoint small(caption.x() + QApplication::startDragDistance() - 1, caption.y());
    window.Mouse(window.bar, QEvent::MouseButtonPress, caption, Qt::LeftButton);
    window.Mouse(window.bar, QEvent::MouseMove, small, Qt::LeftButton);
    QCOMPARE(window.moves, 0);
    // 40 across and 20 down from the press, past the threshold; the window now asks the manager
    // once.
    window.Mouse(window.bar, QEvent::MouseMove, caption + QPoint(40, 20), Qt::LeftButton);
    QCOMPARE(window.moves, 1);
}

void TestFramelessWindow::captionDragByHandFollowsThePointer()
{
    ManagedWindow window;
    window.byHand = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint before = window.pos();
    const QPoint caption(200, 14);
    // Fixed in screen coordinates, because the bar moves along with the window during the drag.
    const QPoint press = window.bar->mapToGlobal(caption);
    window.Mouse(window.bar, QEvent::MouseButtonPress, caption, Qt::LeftButton);
    // Within the drag threshold the window stays; past it, it is as far off as the pointer.
    const QPoint small(QApplication::startDragDistance() - 1, 0);
    // Each step is an offset from the press, not from the step before: after the last one the
    // window stands 150 to the right of and 40 below its start.
    for (const QPoint &step : {small, QPoint(12, 6), QPoint(150, 40)}) {
        const QPoint global = press + step;
        // Built here rather than by Mouse, which takes a position in the widget. The screen
        // position is what is given, and the local one has to be worked out anew after each move
        // of the window.
        QMouseEvent event(QEvent::MouseMove, window.bar->mapFromGlobal(global), global,
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.bar, &event);
        QCOMPARE(window.pos(), before + (step == small ? QPoint() : step));
    }
    // The window moved itself, so no system move may have been requested as well.
    QCOMPARE(window.moves, 0);
}

void TestFramelessWindow::borderPressResizesThroughManager()
{
    ManagedWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Two pixels from the right end of the 400 wide window and far from the corners, so the resize
    // is for the right edge alone.
    window.Mouse(window.centralWidget(), QEvent::MouseButtonPress, QPoint(398, 150),
                 Qt::LeftButton);
    QCOMPARE(window.resizes, QList<Qt::Edges>{Qt::RightEdge});
    QCOMPARE(window.moves, 0);
}

void TestFramelessWindow::borderCursors_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("shape");

    QTest::newRow("left edge") << QPoint(1, 150) << int(Qt::SizeHorCursor);
    QTest::newRow("bottom edge") << QPoint(200, 298) << int(Qt::SizeVerCursor);
    // FDiag runs from top left to bottom right and BDiag the other way, so the two left corners
    // need different shapes.
    QTest::newRow("top left corner") << QPoint(1, 1) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom left corner") << QPoint(1, 298) << int(Qt::SizeBDiagCursor);
    QTest::newRow("inside: the arrow again") << QPoint(200, 150) << int(Qt::ArrowCursor);
}

void TestFramelessWindow::borderCursors()
{
    QFETCH(QPoint, pos);
    QFETCH(int, shape);
    ManagedWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Over a border first, so that the last row shows the arrow coming back.
    window.Mouse(window.centralWidget(), QEvent::MouseMove, QPoint(398, 150), Qt::NoButton);
    QCOMPARE(int(window.cursor().shape()), int(Qt::SizeHorCursor));
    // No button is held: the cursor has to follow plain hovering, before any press.
    window.Mouse(window.centralWidget(), QEvent::MouseMove, pos, Qt::NoButton);
    QCOMPARE(int(window.cursor().shape()), shape);
}

// Supplies main with the application object that the widgets need. The moc include has to follow
// the class, as it is declared in a source file and not in a header.
QTEST_MAIN(TestFramelessWindow)
#include "tst_framelesswindow.moc"
