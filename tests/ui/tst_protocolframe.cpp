// First, so that the header is known to compile on its own.
#include "ui/widgetprotocolframe.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "pointerevents.h"
#include "support/accessibleeventlog.h"
#include "testicon.h"
#include "ui/menupopup.h"
#include "ui/thememanager.h"
#include "ui/widgetwarningaction.h"

// One row entry for a node: its kind as a number, its first byte and how many bytes it covers.
struct NodePlace
{
    int type;
    int start;
    int length;
};
using NodePlaces = QVector<NodePlace>;
// Lets a test table store the list in a QVariant. The macro has to stand outside any namespace and
// before the first use of the type as a column.
Q_DECLARE_METATYPE(NodePlaces)
using Warnings = QMap<int, QSet<QString>>;

// The tests count on one geometry: a byte is a column 80 pixels wide, a strip of 16 pixels runs
// along the top, and each lane below it is 48 pixels high. A view of 13 bytes with one lane is
// thus 1040 by 64. Nodes that share a byte go into different lanes.
class TestProtocolFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void constructedEmpty();
    void size_data();
    void size();
    void lanes_data();
    void lanes();
    void clearNodes();
    void zeroByteNode();
    void nodeTitle_data();
    void nodeTitle();
    void nodePaint_data();
    void nodePaint();
    void partInSightPaintsAsTheWhole_data();
    void partInSightPaintsAsTheWhole();
    void nodeClick_data();
    void nodeClick();
    void warningsPopup_data();
    void warningsPopup();
    void warningIconMisses_data();
    void warningIconMisses();
    void warningIconTint();
    void partsForScreenReader();
    void partsByKeys();
    void partsAnnounced();
    void warningsForScreenReader();
};

namespace {
// Gives the node one text per byte, numbered from 0, so a node of 4 bytes reads 0, 1, 2, 3. The
// lane is set to a value no test expects, which would show up if the view kept it.
FrameNode Node(const NodePlace &place)
{
    FrameNode node;
    node.type = static_cast<FrameNode::ProtocolNode>(place.type);
    node.start = place.start;
    node.length = place.length;
    node.lane = 7; // the view picks the lane itself
    for (int i = 0; i < place.length; ++i)
        node.texts.append(QString::number(i));
    return node;
}

// Adds the nodes in the order given. The order matters, because a node's lane depends on the nodes
// added before it.
void AddNodes(WidgetProtocolFrame &view, const NodePlaces &places)
{
    for (const NodePlace &place : places)
        view.AddNode(Node(place));
}

// A point inside the box of a node with that first byte in that lane.
QPoint Inside(int start, int lane)
{
    // Byte 2 in lane 1 gives (180, 84): 20 pixels into the column, and 20 below the top of the
    // lane at 64.
    return QPoint(80 * start + 20, 16 + 48 * lane + 20);
}

// The icon sits at the right end of its column in the strip above the lanes. For column 3 the
// point is (310, 8).
QPoint WarningIcon(int column)
{
    return QPoint(80 * column + 70, 8);
}

QWidget *Focus()
{
    return QApplication::focusWidget();
}

// The view as the window holds it: inside the page of a sideways scroll area that takes no
// focus, after a field that Tab leaves.
struct FrameWindow
{
    // Comes first among the members because the field and the scroll area are created as its
    // children. It is the one member held by value, and its destruction takes the others with it.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    QScrollArea *area = new QScrollArea(&window);
    // Has no parent until the constructor hands it to the scroll area, which then owns it together
    // with the view.
    QWidget *contents = new QWidget;
    WidgetProtocolFrame *view = new WidgetProtocolFrame(contents);

    FrameWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(area);
        (new QVBoxLayout(contents))->addWidget(view);
        // Otherwise the scroll area could be a Tab stop of its own between the field and the view.
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidgetResizable(true);
        area->setWidget(contents);
        window.setStyleSheet(ThemeManager::StyleSheet(ThemeManager::ThemeDark));
        // Narrower than a frame of 12 bytes, which takes 960 pixels, so the last parts start out
        // of sight.
        window.resize(400, 200);
    }
    // Returns false if the window is not exposed or does not become active in time. Keys go to the
    // focused widget of the active window, so the keyboard tests cannot start before this
    // succeeds.
    bool Show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};
} // namespace

// Registers the theme and icon resources before any view or style sheet asks for them.
void TestProtocolFrame::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
}

// A new view stands for 20 bytes and has no lanes, so its size is 20 times 80 by the 16 pixels of
// the strip. There is no popup before warnings are first shown.
void TestProtocolFrame::constructedEmpty()
{
    WidgetProtocolFrame view;
    QCOMPARE(view.Length(), 20);
    QCOMPARE(view.Columns(), 20);
    QCOMPARE(view.Lanes(), 0);
    QCOMPARE(view.size(), QSize(1600, 16));
    QVERIFY(!view.Popup());
}

// The width follows whichever reaches further, the set length or the last node. A node of 5 bytes
// at byte 8 ends at 13 and widens a frame of length 10 to 13 columns. Lengths below 1 count as 1.
void TestProtocolFrame::size_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<NodePlaces>("nodes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("columns");

    QTest::newRow("length 0 is one byte") << 0 << NodePlaces{} << QSize(80, 16) << 1;
    QTest::newRow("negative length is one byte") << -3 << NodePlaces{} << QSize(80, 16) << 1;
    QTest::newRow("13 bytes, one lane")
        << 13 << NodePlaces{{0, 0, 1}, {2, 1, 8}} << QSize(1040, 64) << 13;
    QTest::newRow("node past the length widens")
        << 10 << NodePlaces{{2, 8, 5}} << QSize(13 * 80, 64) << 13;
    // The second and third nodes both cover byte 2, which the first covers as well, so three lanes
    // are needed and the height is 160.
    QTest::newRow("three lanes") << 20 << NodePlaces{{2, 0, 6}, {5, 2, 1}, {6, 2, 2}}
                                 << QSize(1600, 3 * 48 + 16) << 20;
}

// Checks that the size the view takes and the height it reports stay in step, from an empty frame
// to one with nodes.
void TestProtocolFrame::size()
{
    QFETCH(int, length);
    QFETCH(NodePlaces, nodes);
    QFETCH(QSize, size);
    QFETCH(int, columns);
    WidgetProtocolFrame view;
    QSignalSpy heights(&view, &WidgetProtocolFrame::HeightChanged);
    view.SetLength(length);
    // The height is 16 before and after this call, so the signal comes from SetLength itself and
    // not from a change.
    QCOMPARE(heights.count(), 1);
    QCOMPARE(heights.at(0).at(0).toInt(), 16);
    AddNodes(view, nodes);
    QCOMPARE(view.size(), size);
    QCOMPARE(view.Columns(), columns);
    QCOMPARE(heights.last().at(0).toInt(), size.height());

    // Every SetLength reports the height, changed or not.
    view.SetLength(length);
    QCOMPARE(heights.last().at(0).toInt(), size.height());
    // Grabbing makes the view paint itself completely, so painting is tried for each of these
    // sizes, the one-byte frame included.
    QVERIFY(!view.grab().isNull());
}

// A node takes the lowest lane in which none of its bytes is occupied. In the last row, bytes 0 to
// 3 fill lane 0, and two nodes on byte 0 take lanes 1 and 2. The node on byte 3 then finds lane 1
// free again. Nodes that merely touch do not overlap.
void TestProtocolFrame::lanes_data()
{
    QTest::addColumn<NodePlaces>("nodes");
    QTest::addColumn<QVector<int>>("lanes");
    QTest::newRow("overlap goes down, third fits back in lane 0")
        << NodePlaces{{2, 2, 3}, {5, 4, 2}, {6, 5, 2}} << QVector<int>{0, 1, 0};
    QTest::newRow("touching nodes share a lane")
        << NodePlaces{{0, 0, 2}, {1, 2, 1}, {2, 3, 4}} << QVector<int>{0, 0, 0};
    QTest::newRow("a node over three stacks third")
        << NodePlaces{{2, 0, 6}, {5, 2, 1}, {6, 1, 3}} << QVector<int>{0, 1, 2};
    QTest::newRow("lowest free lane is reused")
        << NodePlaces{{2, 0, 4}, {5, 0, 1}, {6, 0, 1}, {7, 3, 1}} << QVector<int>{0, 1, 2, 1};
}

void TestProtocolFrame::lanes()
{
    QFETCH(NodePlaces, nodes);
    QFETCH(QVector<int>, lanes);
    WidgetProtocolFrame view;
    AddNodes(view, nodes);
    QVector<int> assigned;
    for (const FrameNode &node : view.Nodes())
        assigned.append(node.lane);
    QCOMPARE(assigned, lanes);
    // Lanes are numbered from 0, so their count is one more than the highest in use.
    QCOMPARE(view.Lanes(), *std::max_element(lanes.begin(), lanes.end()) + 1);
}

void TestProtocolFrame::clearNodes()
{
    WidgetProtocolFrame view;
    view.SetLength(5);
    QSignalSpy heights(&view, &WidgetProtocolFrame::HeightChanged);
    view.ClearNodes();
    // Clearing a view that has no nodes changes nothing and must not report a height.
    QCOMPARE(heights.count(), 0);

    // The node of 9 bytes widens the frame beyond its length of 5, and the second one opens
    // another lane.
    AddNodes(view, {{2, 0, 9}, {5, 1, 1}});
    QCOMPARE(view.size(), QSize(9 * 80, 2 * 48 + 16));
    view.ClearNodes();
    // The set length was kept apart from the widened column count, so the view shrinks back to 5
    // columns and to the bare strip.
    QCOMPARE(view.size(), QSize(5 * 80, 16));
    QCOMPARE(heights.last().at(0).toInt(), 16);
    QVERIFY(view.Nodes().isEmpty());
}

// A node without bytes occupies nothing, so the next node at the same byte still fits into lane 0.
void TestProtocolFrame::zeroByteNode()
{
    WidgetProtocolFrame view;
    view.setTextFont(QStringLiteral("Verdana"));
    AddNodes(view, {{2, 3, 0}, {5, 3, 1}});
    QCOMPARE(view.Nodes().at(0).lane, 0);
    QCOMPARE(view.Nodes().at(1).lane, 0);
    // Painting a box of no bytes must end (its title has no room at all).
    QVERIFY(!view.grab().isNull());
    // NodeAt answers with the kind of the node, 5 here, and not with its position in the list. The
    // second point lies 2 pixels left of column 3, which starts at 240, and hits nothing.
    QCOMPARE(view.NodeAt(QPoint(80 * 3 + 5, 16 + 20)), 5);
    QCOMPARE(view.NodeAt(QPoint(80 * 3 - 2, 16 + 20)), -1);
}

// The title is cut to the width it is given. With no width or a negative one the cutting has to
// stop at an empty text.
void TestProtocolFrame::nodeTitle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("title");
    QTest::newRow("long name fits") << 5 << 1000 << "Motion";
    QTest::newRow("negative width ends empty") << 14 << -16 << "";
    QTest::newRow("zero width ends empty") << 2 << 0 << "";
}

// NodeTitle is static and takes its font metrics and width as arguments, so the cutting is tested
// without a view or any painting.
void TestProtocolFrame::nodeTitle()
{
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(QString, title);
    FrameNode node;
    node.type = static_cast<FrameNode::ProtocolNode>(type);
    const QFontMetrics metrics(QFont(QStringLiteral("Verdana"), 8, QFont::Bold));
    QCOMPARE(WidgetProtocolFrame::NodeTitle(node, metrics, width), title);
}

void TestProtocolFrame::nodePaint_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<NodePlaces>("nodes");
    QTest::addColumn<QPoint>("hover");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QColor>("colour");
    // Two nodes of one kind and a third of another, all in lane 0 because they share no byte.
    const NodePlaces twoMotions{{5, 0, 1}, {5, 3, 1}, {2, 6, 1}};
    // A point on the border of the box of a node with that first byte in lane 0.
    const auto border = [](int start) { return QPoint(80 * start + 4, 16 + 20); };
    // Marks the rows without a pointer; the test then sends no hover events.
    const QPoint nowhere(-1, -1);
    QTest::newRow("hover lights every node of the kind")
        << 20 << twoMotions << Inside(0, 0) << border(3) << QColor(Qt::blue);
    QTest::newRow("hover leaves other kinds alone")
        << 20 << twoMotions << Inside(0, 0) << border(6) << QColor(Qt::gray);
    // The point (10, 56) lies within the box of byte 0, away from the border point used above.
    QTest::newRow("fill by kind") << 20 << twoMotions << nowhere << QPoint(10, 16 + 40)
                                  << QColor(Qt::green);
    QTest::newRow("kind without a colour is not filled black")
        << 20 << NodePlaces{{15, 0, 1}} << nowhere << QPoint(10, 16 + 40) << QColor(Qt::gray);
    // The node reaches byte 3 in a frame of length 2. The probe at (241, 17) is in the corner of
    // column 3, just under the strip and beside the box, so the shading shows there.
    QTest::newRow("columns past the length are shaded")
        << 2 << NodePlaces{{2, 0, 4}} << nowhere << QPoint(80 * 3 + 1, 16 + 1)
        << QColor(Qt::darkRed);
}

// Background, border, hovered border, fill and shading all get different colours, so a single
// pixel tells which of them was painted last at the probe.
void TestProtocolFrame::nodePaint()
{
    QFETCH(int, length);
    QFETCH(NodePlaces, nodes);
    QFETCH(QPoint, hover);
    QFETCH(QPoint, probe);
    QFETCH(QColor, colour);
    WidgetProtocolFrame view;
    view.SetLength(length);
    view.setBackgroundColor(Qt::white);
    view.setWarningCellColor(Qt::darkRed);
    view.setNodeBorderColor(Qt::gray);
    view.setNodeBorderHoverColor(Qt::blue);
    // NodeColor6 is the fill of kind 5, which the fill row probes.
    view.setNodeColor6(Qt::green);
    AddNodes(view, nodes);
    // Sends the enter event and then the move, the order in which a real pointer produces them.
    if (hover != QPoint(-1, -1)) {
        SendHover(&view, QEvent::HoverEnter, hover);
        SendHover(&view, QEvent::HoverMove, hover);
    }
    QCOMPARE(view.grab().toImage().pixelColor(probe), colour);
}

void TestProtocolFrame::partInSightPaintsAsTheWhole_data()
{
    QTest::addColumn<int>("scroll");
    QTest::newRow("the start") << 0;
    // The edges of the scroll area cut a box, its title and a byte's text.
    QTest::newRow("a box cut at both edges") << 130;
    // Short of the end: the outline's last corner pixel is left out of a clipped repaint by
    // the raster engine itself, whatever the view draws.
    QTest::newRow("near the end") << 15 * 80;
}

// The frame view is wider than the scroll area that holds it: what is in sight, scrolled
// anywhere, is painted as it looks in the whole view.
void TestProtocolFrame::partInSightPaintsAsTheWhole()
{
    QFETCH(int, scroll);
    auto *view = new WidgetProtocolFrame;
    // The program's colours: every part, title and byte stands out from the background.
    view->setStyleSheet(ThemeManager::StyleSheet(ThemeManager::ThemeLight));
    view->SetLength(20);
    AddNodes(*view, {{2, 0, 4}, {5, 2, 3}, {9, 6, 2}, {12, 9, 5}, {14, 17, 3}});

    QScrollArea area;
    // Hands the view over to the scroll area, which deletes it.
    area.setWidget(view);
    area.setFrameShape(QFrame::NoFrame);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves room for the full height of the view plus the horizontal bar, so nothing is cut off
    // at the bottom while the vertical bar is switched off.
    area.resize(300, view->height() + area.horizontalScrollBar()->sizeHint().height());
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.horizontalScrollBar()->setValue(scroll);
    // The scrolled view is moved to a negative x, so its negation is the first column of pixels in
    // sight.
    const int offset = -view->x();
    QCOMPARE(offset, qMin(scroll, view->width() - area.viewport()->width()));
    // What the window shows as the scroll painted it, against the whole view drawn afresh in
    // the same state (the keyboard's mark included).
    QCoreApplication::processEvents();
    // The viewport in the coordinates of the scroll area, which leaves the scroll bar out of the
    // picture.
    const QRect inSight(area.viewport()->mapTo(&area, QPoint(0, 0)), area.viewport()->size());
    // Reads the pixels from the screen, because grabbing the widget would paint it anew and hide
    // errors of the partial repaint.
    const QImage seen =
        area.screen()
            ->grabWindow(area.winId(), inSight.x(), inSight.y(), inSight.width(), inSight.height())
            .toImage();
    // Images of different formats do not compare equal in Qt, so the fresh picture is converted
    // first.
    const QImage whole = view->grab().toImage().convertToFormat(seen.format());
    QCOMPARE(seen, whole.copy(QRect(QPoint(offset, 0), seen.size())));
}

// The place of the release decides which part is reported. In the third row the press is on kind 2
// and the release on kind 9, and the click gives 9. The value -1 stands for no signal.
void TestProtocolFrame::nodeClick_data()
{
    QTest::addColumn<QPoint>("hover");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicked");
    // Nodes: result on bytes 0-3 (lane 0), motion on byte 2 (lane 1), gross/net on byte 6.
    QTest::newRow("click on a box gives its part")
        << Inside(1, 0) << Inside(1, 0) << Inside(1, 0) << 2;
    QTest::newRow("click in the second lane") << Inside(2, 1) << Inside(2, 1) << Inside(2, 1) << 5;
    QTest::newRow("press on one, release on another kind gives the latter")
        << Inside(1, 0) << Inside(1, 0) << Inside(6, 0) << 9;
    QTest::newRow("release outside every box gives nothing")
        << Inside(1, 0) << Inside(1, 0) << Inside(4, 0) << -1;
    QTest::newRow("press between boxes gives nothing")
        << Inside(5, 0) << Inside(5, 0) << Inside(5, 0) << -1;
}

void TestProtocolFrame::nodeClick()
{
    QFETCH(QPoint, hover);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, clicked);
    WidgetProtocolFrame view;
    AddNodes(view, {{2, 0, 4}, {5, 2, 1}, {9, 6, 1}});
    // Collects every signal, so a click reported twice fails just as one with the wrong kind does.
    QList<int> kinds;
    connect(&view, &WidgetProtocolFrame::Click, this,
            [&kinds](FrameNode::ProtocolNode kind) { kinds.append(kind); });

    SendHover(&view, QEvent::HoverEnter, hover);
    SendHover(&view, QEvent::HoverMove, hover);
    SendPress(&view, press);
    // A drag needs both the mouse move and the hover move, as Qt delivers them as separate events.
    // A click in place needs neither.
    if (release != press) {
        SendMove(&view, release);
        SendHover(&view, QEvent::HoverMove, release);
    }
    SendRelease(&view, release);
    QCOMPARE(kinds, clicked < 0 ? QList<int>{} : QList<int>{clicked});
}

// The detour leads through (310, 38), which is below the strip. In the first row it is the icon's
// own position, so the pointer never leaves it.
void TestProtocolFrame::warningsPopup_data()
{
    QTest::addColumn<QPoint>("detour");
    QTest::newRow("press and release on the icon") << WarningIcon(3);
    QTest::newRow("moving off the icon and back still opens it") << WarningIcon(3) + QPoint(0, 30);
}

// Releasing on the icon opens the popup and does not return until the popup is closed. What it
// shows is therefore collected by a timer that is started beforehand and runs while the popup is
// open.
void TestProtocolFrame::warningsPopup()
{
    QFETCH(QPoint, detour);
    WidgetProtocolFrame view;
    view.SetLength(8);
    const QSet<QString> texts{QStringLiteral("Byte 3 used by Start and Result"),
                              QStringLiteral("Byte 3 used by Motion")};
    // Column 5 has an entry with no texts, so the popup must show the rows of column 3 and nothing
    // else.
    view.SetWarnings({{3, texts}, {5, {}}});
    view.show();

    QSet<QString> shown;
    bool visible = false;
    QTimer::singleShot(0, &view, [&view, &shown, &visible] {
        QPointer<MenuPopup> popup = view.Popup();
        if (!popup)
            return;
        visible = popup->isVisible();
        // The texts come from a set and have no fixed order, so they are collected and compared as
        // a set too.
        for (const WidgetWarningAction *row : popup->findChildren<WidgetWarningAction *>())
            shown.insert(row->Data().text);
        if (auto *close = popup->findChild<QPushButton *>(QStringLiteral("btnClose")))
            close->click();
        // The click on the close button may already have closed or deleted the popup, hence the
        // second look at the guarded pointer. If there was no such button, this ends the popup.
        if (popup)
            popup->close();
    });

    SendHover(&view, QEvent::HoverMove, WarningIcon(3));
    SendPress(&view, WarningIcon(3));
    SendMove(&view, detour);
    SendMove(&view, WarningIcon(3));
    SendRelease(&view, WarningIcon(3));

    // The view keeps its popup after closing, so it can still be asked whether it is hidden.
    QVERIFY(view.Popup());
    QVERIFY(visible);
    QCOMPARE(shown, texts);
    QVERIFY(!view.Popup()->isVisible());
}

void TestProtocolFrame::warningIconMisses_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::newRow("move off the icon before release")
        << WarningIcon(3) << WarningIcon(3) + QPoint(0, 30);
    QTest::newRow("column without warnings has no icon") << WarningIcon(2) << WarningIcon(2);
    QTest::newRow("empty warning set has no icon") << WarningIcon(5) << WarningIcon(5);
}

// No popup exists before the first opening, so a null pointer proves that none was shown. An empty
// set of warnings is treated like no entry at all.
void TestProtocolFrame::warningIconMisses()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    WidgetProtocolFrame view;
    view.SetWarnings({{3, {QStringLiteral("overlap")}}, {5, {}}});
    SendHover(&view, QEvent::HoverMove, press);
    SendPress(&view, press);
    SendMove(&view, release);
    SendRelease(&view, release);
    QVERIFY(!view.Popup());
}

void TestProtocolFrame::warningIconTint()
{
    // Declared before the view and so destroyed after it; the icon file is removed together with
    // the directory.
    QTemporaryDir dir;
    const QString icon = WriteTestIcon(dir, QStringLiteral("warning.png"), Qt::black);
    WidgetProtocolFrame view;
    view.setIconWarning(icon);
    view.setIconColor(Qt::yellow);
    view.SetWarnings({{1, {QStringLiteral("overlap")}}});
    // The file holds a black icon, so yellow at this point shows that the view recolours it and
    // does not draw it as it is.
    QCOMPARE(view.grab().toImage().pixelColor(WarningIcon(1)), QColor(Qt::yellow));

    // A theme switch writes the colour again and the icon follows.
    view.setIconColor(Qt::blue);
    QCOMPARE(view.grab().toImage().pixelColor(WarningIcon(1)), QColor(Qt::blue));
}

// The view is read as a list with one item per node, in the order the nodes were added. An item's
// name is the node's name, its value the byte texts joined by commas, and its description the
// position followed by the same texts.
void TestProtocolFrame::partsForScreenReader()
{
    WidgetProtocolFrame view;
    view.SetLength(12);
    AddNodes(view, {{2, 0, 4}, {5, 2, 1}, {9, 6, 1}});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(frame);
    QCOMPARE(frame->role(), QAccessible::List);
    QCOMPARE(frame->childCount(), 3);
    struct Expected
    {
        int index;
        QString bytes;
        QString where;
    };
    // Positions name the first and the last byte, both included: start 0 and length 4 read as
    // bytes 0 to 3. A single byte is named without a range.
    const Expected parts[] = {{0, "0, 1, 2, 3", "Bytes 0 to 3: 0, 1, 2, 3"},
                              {1, "0", "Byte 2: 0"},
                              {2, "0", "Byte 6: 0"}};
    for (const Expected &part : parts) {
        QAccessibleInterface *item = frame->child(part.index);
        QVERIFY(item);
        const FrameNode node = view.Nodes().at(part.index);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), node.Name());
        QCOMPARE(item->text(QAccessible::Value), part.bytes);
        QCOMPARE(item->text(QAccessible::Description), part.where);
        // Parent, index and child have to agree, since a screen reader walks the list in both
        // directions.
        QCOMPARE(item->parent(), frame);
        QCOMPARE(frame->indexOfChild(item), part.index);
        QVERIFY(!item->state().invisible);
        // Where the part is drawn, a reader's pointer finds it.
        const QPoint middle = view.mapToGlobal(WidgetProtocolFrame::NodeRect(node).center());
        QCOMPARE(item->rect().center(), middle);
        QCOMPARE(frame->childAt(middle.x(), middle.y()), item);
    }

    // A part that is gone is no longer read.
    view.ClearNodes();
    // The list interface stays valid and follows the view, so it reports no children once the
    // nodes are gone.
    QCOMPARE(frame->childCount(), 0);
    QVERIFY(!frame->child(0));
}

// The whole view is a single Tab stop, and within it the arrows, Home and End move a current part.
// The parts are numbered in the order they were added, 0 to 3.
void TestProtocolFrame::partsByKeys()
{
    FrameWindow f;
    f.view->SetLength(12);
    AddNodes(*f.view, {{0, 0, 2}, {2, 2, 4}, {5, 2, 1}, {12, 10, 2}});
    QVERIFY(f.Show());
    QSignalSpy clicked(f.view, &WidgetProtocolFrame::Click);

    // Tab reaches the view, on its first part, and shows where the keyboard is.
    f.before->setFocus(Qt::TabFocusReason);
    // Taken while the field has the focus, to compare with the picture that includes the
    // keyboard's mark.
    const QImage plain = f.view->grab().toImage();
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), f.view);
    QCOMPARE(f.view->CurrentNode(), 0);
    QVERIFY(f.view->grab().toImage() != plain);

    // The arrows go from part to part and stop at the ends; Enter clicks the part.
    const struct
    {
        // The steps build on one another, so an entry gives the part expected after all the keys
        // before it. Left and Up go back, Right and Down go on. Left on part 0 and Right on part 3
        // stay where they are.
        Qt::Key key;
        int node;
    } steps[] = {{Qt::Key_Left, 0},  {Qt::Key_Right, 1}, {Qt::Key_Down, 2}, {Qt::Key_End, 3},
                 {Qt::Key_Right, 3}, {Qt::Key_Up, 2},    {Qt::Key_Home, 0}, {Qt::Key_End, 3}};
    for (const auto &step : steps) {
        QTest::keyClick(Focus(), step.key);
        QCOMPARE(f.view->CurrentNode(), step.node);
    }
    // The steps ended on part 3, so Enter clicks that one. Left then goes to part 2, and Space
    // clicks it in the same way as Enter.
    QTest::keyClick(Focus(), Qt::Key_Return);
    QTest::keyClick(Focus(), Qt::Key_Left);
    QTest::keyClick(Focus(), Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(0).at(0).value<FrameNode::ProtocolNode>(), FrameNode::Units);
    QCOMPARE(clicked.at(1).at(0).value<FrameNode::ProtocolNode>(), FrameNode::Motion);

    // The last part lies beyond the window's width: the keys bring it into sight.
    QTest::keyClick(Focus(), Qt::Key_End);
    const QRect last = WidgetProtocolFrame::NodeRect(f.view->Nodes().at(3));
    // The visible area in the coordinates of the view, so that it can be compared with NodeRect.
    // Part 3 starts at byte 10, which is pixel 800 and far beyond a window of 400.
    const QRect shown(f.view->mapFrom(f.area->viewport(), QPoint(0, 0)),
                      f.area->viewport()->size());
    QVERIFY(shown.contains(last.center()));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    // Tab leaves the view altogether, even though its parts are reached by other keys.
    QVERIFY(Focus() != f.view);
}

// Listens to the accessibility events themselves, which shows what a reader would be told while
// the focus moves and not only what it could ask for.
void TestProtocolFrame::partsAnnounced()
{
    if (!AccessibleEventLog::Available())
        QSKIP("Qt's private headers are needed to hear the events");
    FrameWindow f;
    f.view->SetLength(12);
    FrameNode start = Node({0, 0, 2});
    start.texts = {QStringLiteral("2"), QStringLiteral("3")};
    FrameNode font = Node({4, 3, 1});
    // The line break in this text has to be read as a space, so the announcement expected below is
    // 1 2 3 4 5.
    font.texts = {QStringLiteral("1 2\n3 4 5")};
    f.view->AddNode(start);
    f.view->AddNode(font);
    QVERIFY(f.Show());
    // Created after the window is shown, so the events of its activation are not in the log.
    AccessibleEventLog log;

    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(f.view);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Data frame"));
    QVERIFY(frame->state().focusable);

    f.before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), f.view);
    // The part's own focus comes after the view's, once the focus has settled.
    QTRY_COMPARE(log.Names(QAccessible::Focus).value(log.Names(QAccessible::Focus).size() - 1),
                 start.Name());
    QCOMPARE(frame->focusChild(), frame->child(0));
    QVERIFY(frame->child(0)->state().focused);
    QVERIFY(!frame->child(1)->state().focused);

    log.Clear();
    // Going right and back makes two focus changes, and each must be announced once, with name and
    // description.
    QTest::keyClick(Focus(), Qt::Key_Right);
    QTest::keyClick(Focus(), Qt::Key_Left);
    const QList<AccessibleEventLog::Entry> entries = log.All();
    QStringList heard;
    for (const AccessibleEventLog::Entry &entry : entries) {
        // Other kinds of events may come in between and are left out of the comparison.
        if (entry.type == QAccessible::Focus)
            heard.append(entry.name + QLatin1String(" | ") + entry.description);
    }
    QCOMPARE(heard, QStringList({font.Name() + " | Byte 3: 1 2 3 4 5",
                                 start.Name() + " | Bytes 0 to 1: 2, 3"}));
}

// A warning belongs to a column, and it is read in front of the position of any part that covers
// this column.
void TestProtocolFrame::warningsForScreenReader()
{
    WidgetProtocolFrame view;
    view.SetLength(8);
    AddNodes(view, {{0, 0, 2}, {2, 1, 3}, {5, 6, 1}});
    const QString overlap = QStringLiteral("Start byte can't share byte with other data.");
    view.SetWarnings({{0, {overlap}}});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Each part that covers a marked column says so; a part beside it does not.
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&view);
    QCOMPARE(frame->child(0)->text(QAccessible::Description),
             overlap + QStringLiteral(" Bytes 0 to 1: 0, 1"));
    // This part shares byte 1 with the first one but does not cover byte 0, where the warning is,
    // so it stays without the text.
    QCOMPARE(frame->child(1)->text(QAccessible::Description),
             QStringLiteral("Bytes 1 to 3: 0, 1, 2"));
    QCOMPARE(frame->child(2)->text(QAccessible::Description), QStringLiteral("Byte 6: 0"));

    // The warnings popup is read as a dialog named as its header, with the warning in it.
    QString popupName;
    // Changes only if the timer finds the popup, so a popup that never opened fails the role check
    // below.
    QAccessible::Role popupRole = QAccessible::NoRole;
    QStringList names;
    QTimer::singleShot(0, &view, [&] {
        QPointer<MenuPopup> popup = view.Popup();
        if (!popup)
            return;
        QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(popup);
        popupName = panel->text(QAccessible::Name);
        popupRole = panel->role();
        // Walks the accessible tree level by level, taking from the front and adding children at
        // the end. The limit of 100 names makes the walk end even if the tree should lead back
        // into itself.
        QList<QAccessibleInterface *> todo{panel};
        while (!todo.isEmpty() && names.size() < 100) {
            QAccessibleInterface *element = todo.takeFirst();
            names.append(element->text(QAccessible::Name));
            for (int i = 0; i < element->childCount(); ++i)
                todo.append(element->child(i));
        }
        // ShowWarnings below is still waiting for the popup and returns once it is closed here.
        popup->close();
    });
    view.ShowWarnings(0);
    QCOMPARE(popupRole, QAccessible::Dialog);
    QCOMPARE(popupName, QStringLiteral("Warnings"));
    // On failure, all the names found are printed, which shows what a reader would have heard in
    // place of the warning.
    QVERIFY2(names.contains(overlap), qPrintable(names.join(QLatin1String(" / "))));
}

QTEST_MAIN(TestProtocolFrame)
#include "tst_protocolframe.moc"
