/*
 * Feeds the frame view with loaded profiles, direct slot calls, keys and synthetic mouse events,
 * and reads the outcome from its nodes, the editor's current marker, the splitter and the popup.
 * The route under test runs from the editor's updateProtocolFrame signal through the window to the
 * view, and back from a click in the view to the editor. Each test or data row builds a window of
 * its own on emptied settings. Spies and counters are attached after loading, so the signals of
 * loading stay out of the counts.
 */
#include "windowmainfixture.h"

#include "support/storedsettings.h"
#include "ui/pointerevents.h"
#include "ui/widgetwarningaction.h"

// The frame view above the editor: its feed, its clicks and its height.
class TestWindowMainFrame : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    // Qt Test calls this before each data row as well as before each test, so a splitter size or
    // window state stored by one window can't reach the next.
    void init() { OpenSettings()->clear(); }
    void frameFeed();
    void frameClickSelectsPart_data();
    void frameClickSelectsPart();
    void pageSwitchRefillsFrameOnce();
    void overlapWarningsInTheInterfaceLanguage_data();
    void overlapWarningsInTheInterfaceLanguage();
};

void TestWindowMainFrame::frameFeed()
{
    WindowMain window(TestStore());
    window.resize(1200, 900);
    window.show();
    LoadOwnProfile(window, ProfilePath("feed.zepdx3"));
    auto *frame = Child<WidgetProtocolFrame>(&window, "wdProtocolFrame");
    // Attached after the load: the count of 1 belongs to RefreshProtocolFrame() alone.
    QSignalSpy nodes(Editor(window), &WidgetMarkerEdit::updateProtocolFrame);
    Editor(window)->RefreshProtocolFrame();
    QCOMPARE(nodes.count(), 1);
    const auto published = nodes.first().first().value<QVector<FrameNode>>();
    QCOMPARE(frame->Nodes().size(), published.size());

    // The slot is found by its name at run time. invokeMethod() returns false when the name or the
    // argument type doesn't match, so a renamed slot fails here.
    QVERIFY(QMetaObject::invokeMethod(&window, "onUpdateProtocolFrame",
                                      Q_ARG(QVector<FrameNode>, QVector<FrameNode>())));
    QVERIFY(frame->Nodes().isEmpty());

    // Emitted by hand, so the view's real height plays no part: 100 announced plus 16 makes the
    // top pane 116.
    emit frame->HeightChanged(100);
    QCOMPARE(Child<QSplitter>(&window, "splitterTop")->sizes().first(), 116);
}

void TestWindowMainFrame::frameClickSelectsPart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("selected");

    QTest::newRow("result bytes") << int(FrameNode::Result) << int(MarkerResult);
    QTest::newRow("start bytes") << int(FrameNode::Start) << int(MarkerStart);
    // The expected value is the marker selected before the click, as nothing may move.
    QTest::newRow("a part the list lacks changes nothing")
        << int(FrameNode::TrafficLights) << int(MarkerResult);
}

void TestWindowMainFrame::frameClickSelectsPart()
{
    QFETCH(int, kind);
    QFETCH(int, selected);
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("click.zepdx3"));
    // A known starting point: the start row has to move away from MarkerResult, the row of the
    // lacking part has to find it still selected.
    Editor(window)->SelectMarker(MarkerResult);
    QVERIFY(QMetaObject::invokeMethod(&window, "on_wdProtocolFrame_Click",
                                      Q_ARG(FrameNode::ProtocolNode,
                                            static_cast<FrameNode::ProtocolNode>(kind))));
    QCOMPARE(Editor(window)->CurrentMarker(), selected);
}

void TestWindowMainFrame::pageSwitchRefillsFrameOnce()
{
    Protocol profile(0, false);
    // Five more marker types lengthen the list, since the walk below needs more than 8 rows.
    for (int kind : {MarkerNegative, MarkerMotion, MarkerOverload, MarkerUnderload, MarkerError})
        profile.SetValue(1, FieldMarkerType, kind);
    const QString path = ProfilePath("pages.zepdx3");
    QVERIFY(profile.Save(path, nullptr));
    WindowMain window(TestStore());
    window.resize(1200, 900);
    window.show();
    QVERIFY(window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)));
    QVERIFY(Activate(window));
    auto *frame = Child<WidgetProtocolFrame>(&window, "wdProtocolFrame");
    auto *splitter = Child<QSplitter>(&window, "splitterTop");
    auto *list = Child<QTableWidget>(Editor(window), "twdDataList");
    QVERIFY(list->rowCount() > 8);
    list->setFocus();
    list->selectRow(0);
    // Delivers what loading and selecting row 0 left in the queue, before the counters exist.
    // Otherwise the first step down would be charged for it.
    QCoreApplication::processEvents();
    ResizeCounter pane;
    Child<QWidget>(&window, "wdtMarkerEdit")->installEventFilter(&pane);
    QSignalSpy nodes(Editor(window), &WidgetMarkerEdit::updateProtocolFrame);

    // Down through the list: each page shows with the view refilled once at most, and the
    // editor below the view laid out once at most.
    for (int row = 1; row < list->rowCount() - 1; ++row) {
        // Both counts start anew at each step, so the limit of one holds per row and not for the
        // whole walk. Row 0 is selected already, so the first key press lands on row 1; with 10
        // rows the walk covers rows 1 to 8 and leaves out the last.
        nodes.clear();
        pane.resizes = 0;
        QTest::keyClick(list, Qt::Key_Down);
        // Layout requests are posted events: without this pass the counts would be read before a
        // late resize arrives.
        QCoreApplication::processEvents();
        QCOMPARE(list->currentRow(), row);
        QVERIFY2(nodes.count() <= 1, qPrintable(QString::number(nodes.count())));
        QVERIFY2(pane.resizes <= 1, qPrintable(QString::number(pane.resizes)));
        // The pane follows the view's real height here, with the same 16 on top as in frameFeed().
        QCOMPARE(splitter->sizes().first(), frame->height() + 16);
    }
}

void TestWindowMainFrame::overlapWarningsInTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSet<QString>>("warnings");
    QTest::newRow("English, as every start")
        << QString()
        << QSet<QString>{QStringLiteral("Start byte can't share byte with other data."),
                         QStringLiteral("Required byte can't share byte with other data.")};
    QTest::newRow("Polish picked")
        << "actionPolish"
        << QSet<QString>{
               QStringLiteral("Bajt startowy nie może współdzielić bajtu z innymi danymi."),
               QStringLiteral("Bajt wymagany nie może współdzielić bajtu z innymi danymi.")};
}

void TestWindowMainFrame::overlapWarningsInTheInterfaceLanguage()
{
    QFETCH(QString, language);
    QFETCH(QSet<QString>, warnings);
    WindowMain window(TestStore());
    window.resize(1200, 900);
    window.show();
    const QString path = ProfilePath("shared.zepdx3");
    QVERIFY(WriteSharedFirstByteProfile(path));
    QVERIFY(window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)));
    const auto english = PickLanguage(window, language);

    auto *frame = Child<WidgetProtocolFrame>(&window, "wdProtocolFrame");
    // A set, as the order of the popup's rows doesn't matter.
    QSet<QString> shown;
    // Queued before the click, because nothing after the click processes events: the lambda has to
    // run in an event loop that is started while the click is handled. Closing the popup lets that
    // loop end.
    QTimer::singleShot(0, frame, [frame, &shown] {
        QPointer<MenuPopup> popup = frame->Popup();
        // Without a popup the set stays empty, and the comparison at the end reports it.
        if (!popup)
            return;
        for (const WidgetWarningAction *row : popup->findChildren<WidgetWarningAction *>())
            shown.insert(row->Data().text);
        popup->close();
    });
    // The warning mark of the first column, at the right of its number.
    const QPoint mark(70, 8);
    SendHover(frame, QEvent::HoverMove, mark);
    SendPress(frame, mark);
    SendRelease(frame, mark);
    QCOMPARE(shown, warnings);
}

QTEST_MAIN(TestWindowMainFrame)
#include "tst_windowmainframe.moc"
