/*
 * Sends real key presses to the main window and its dialogs and checks which widget holds the
 * keyboard afterwards. Tests first bring up a page, then compare the focus widget with the first
 * stop in reading order or with a named list. A dialog blocks the call that opens it, so its
 * answer is queued beforehand and runs inside that call; results travel out through captured
 * variables and are checked after it returns.
 */
#include "windowmainfixture.h"

#include "support/focuskeys.h"

#include "model/devicetypes.h"
#include "ui/readingorder.h"
#include "ui/uiutils.h"

namespace {

// Looks at the page currently shown, so the answer changes with it. It is null when the page has
// no stop, and a caller that compares it with the focus should rule that out first, or two nulls
// would match.
QWidget *FirstField(WindowMain &window)
{
    const auto *pages = Child<QStackedWidget>(Editor(window), "swdData");
    return ReadingOrder::Stops(pages->currentWidget()).value(0);
}

// A failed check inside a dialog's answer must not leave the test waiting on the dialog.
auto EndAnyway(WidgetOverlayContent *dialog)
{
    // The guard acts when the answer's scope ends, including the early return of a failed check.
    // After a normal answer IsFinished makes it do nothing, and the QPointer covers a dialog
    // already deleted. Keep the result in a named variable: a discarded one would end the dialog
    // at once.
    return qScopeGuard([guard = QPointer<WidgetOverlayContent>(dialog)] {
        if (guard && !guard->IsFinished())
            guard->Neutral();
    });
}

} // namespace

// Where the keyboard is when a page or a dialog comes up, and what the keys do in the lists
// and questions there.
class TestFocusPlaces : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void startsOnTheWelcomeList();
    void editorStartsOnTheFirstField();
    void loadFromTheMenuStartsOnTheFirstField();
    void listKeys_data();
    void listKeys();
    void deviceTypeListKeys();
    void questionDefaultFollowsTheKeyboard();
    void emptyTableShowsTheKeyboard();
    void tabRingGoesBothWays();
};

void TestFocusPlaces::startsOnTheWelcomeList()
{
    WindowMain window(TestStore());
    window.ShowWindow();
    QVERIFY(Activate(window));
    QTRY_COMPARE(Focus(), Child<QWidget>(&window, "twdProtocolList"));
}

void TestFocusPlaces::editorStartsOnTheFirstField()
{
    WindowMain window(TestStore());
    window.ShowWindow();
    QVERIFY(Activate(window));
    CreateOwnProfile(window);
    QVERIFY(Activate(window));
    // Rules out a page without stops, where the comparison below could match null with null.
    QVERIFY(FirstField(window));
    QTRY_COMPARE(Focus(), FirstField(window));
}

void TestFocusPlaces::loadFromTheMenuStartsOnTheFirstField()
{
    const QString path = ProfilePath(QStringLiteral("menu.zepdx3"));
    WindowMain window(TestStore());
    // The answer below needs Qt's own dialog, since it selects the file and accepts through the
    // widget.
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    LoadOwnProfile(window, path);
    QVERIFY(Activate(window));
    // The keyboard on the data list when the file is opened.
    auto *list = Child<QWidget>(Editor(window), "twdDataList");
    // Away from the first field, so that the load has to move the keyboard there itself.
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focus(), list);
    AnswerModal<QFileDialog>(&window, [&](QFileDialog *files) {
        files->selectFile(path);
        // QFileDialog declares accept as protected, so it is called by name through the meta
        // object.
        QMetaObject::invokeMethod(files, "accept");
    });
    Key(Qt::Key_O, Qt::ControlModifier);
    // The key press may return before the load is over. The focus is judged once the window is
    // idle and its overlay has gone.
    QTRY_VERIFY(!window.IsBusy() && !window.GetOverlayComponent()->Overlay()->isVisible());
    QVERIFY(Activate(window));
    QVERIFY2(Focus() == FirstField(window), Focus() ? qPrintable(Focus()->objectName()) : "none");
}

void TestFocusPlaces::listKeys_data()
{
    // Object names: the button that opens the page and the table shown on it.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::newRow("built-in profiles") << "btnPredefined"
                                       << "twdProtocolList";
    QTest::newRow("device types") << "btnCreate"
                                  << "twdDevices";
}

void TestFocusPlaces::listKeys()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    WindowMain window(TestStore());
    window.ShowWindow();
    QVERIFY(Activate(window));
    auto *welcome = Child<QWidget>(&window, "wdtWelcomePage");
    QTest::mouseClick(Child<QToolButton>(welcome, qPrintable(page)), Qt::LeftButton);
    auto *table = Child<QTableWidget>(welcome, qPrintable(list));
    table->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focus(), table);

    Key(Qt::Key_Down);
    Key(Qt::Key_End);
    QCOMPARE(SelectedRow(table), table->rowCount() - 1);
    Key(Qt::Key_Home);
    QCOMPARE(SelectedRow(table), 0);
    // From row 0 to row 1, the row that Return opens below and that DeviceTypes::At(1) stands for
    // in the device list.
    Key(Qt::Key_Down);
    // A built-in profile without a device type asks for one.
    AnswerNext<DialogDevicePick>(&window, [](DialogDevicePick *pick) {
        const auto answered = EndAnyway(pick);
        Key(Qt::Key_Home);
        Key(Qt::Key_Return);
        QVERIFY(pick->IsFinished());
    });
    Key(Qt::Key_Return);
    QCOMPARE(Page(window), 1);
    if (list == QLatin1String("twdDevices"))
        QCOMPARE(Editor(window)->protocol.commonData.deviceType, DeviceTypes::At(1).deviceClass);
    else
        QVERIFY(!Editor(window)->protocol.ownProtocol);
}

void TestFocusPlaces::deviceTypeListKeys()
{
    WindowMain window(TestStore());
    window.ShowWindow();
    QVERIFY(Activate(window));
    // Stays -1 if the dialog never appears or a check in the answer fails before the row is read.
    // The test below catches that before the value is used as an index.
    int last = -1;
    AnswerNext<DialogDevicePick>(&window, [&last](DialogDevicePick *pick) {
        const auto answered = EndAnyway(pick);
        auto *devices = Child<QTableWidget>(pick, "twdDevices");
        devices->setFocus(Qt::TabFocusReason);
        QCOMPARE(Focus(), devices);
        Key(Qt::Key_Down);
        Key(Qt::Key_End);
        last = SelectedRow(devices);
        QCOMPARE(last, devices->rowCount() - 1);
        Key(Qt::Key_Home);
        QCOMPARE(SelectedRow(devices), 0);
        // The Home check left row 0 selected; End goes back to the row stored in last, so that
        // Return picks that one.
        Key(Qt::Key_End);
        Key(Qt::Key_Return);
    });
    QVERIFY(window.Documents().LoadPredefinedProfile(3));
    QVERIFY(last >= 0);
    QCOMPARE(Editor(window)->protocol.commonData.deviceType, DeviceTypes::At(last).deviceClass);
}

void TestFocusPlaces::questionDefaultFollowsTheKeyboard()
{
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath(QStringLiteral("question.zepdx3")));
    QVERIFY(Activate(window));
    // Leaves an unsaved change, which is what makes AskSaveChanges put its question.
    ChangeName(window, QStringLiteral("Unsaved"));
    QStringList defaults;
    QList<QWidget *> stops;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        const auto answered = EndAnyway(question);
        // Joins the names of all buttons that look like the default. Two at once would give two
        // names and fail the comparison, so it also checks that there is just one.
        const auto looksDefault = [question] {
            QStringList names;
            for (QPushButton *button : question->findChildren<QPushButton *>()) {
                if (button->property("DefaultAction").toBool())
                    names.append(button->objectName());
            }
            return names.join(QLatin1Char(' '));
        };
        defaults.append(looksDefault());
        // Round the dialog's Tab chain: its own buttons, never the title bar's minimise.
        for (int i = 0; i < 4; ++i) {
            stops.append(Focus());
            Key(Qt::Key_Tab);
        }
        stops.append(Focus());
        Key(Qt::Key_Tab);
        defaults.append(looksDefault());
        Key(Qt::Key_Return);
    });
    // Enter on the second button: the discarding answer, as its look says.
    QVERIFY(window.Documents().AskSaveChanges(QStringLiteral("Sure?"), QStringLiteral("Save"),
                                              QStringLiteral("Discard")));
    // Discarding here only answers the question; the edit itself is still in the editor and can be
    // undone.
    QVERIFY(Editor(window)->CanUndo());
    QCOMPARE(defaults, (QStringList{QStringLiteral("btnPositive"), QStringLiteral("btnNegative")}));
    // Also fails if the question never came, when the loop below would have nothing to check.
    QCOMPARE(stops.size(), 5);
    for (QWidget *stop : qAsConst(stops))
        QVERIFY2(stop && stop->objectName() != QLatin1String("btnMinimize"),
                 stop ? "btnMinimize" : "no focus");
}

void TestFocusPlaces::emptyTableShowsTheKeyboard()
{
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath(QStringLiteral("send.zepdx3")));
    window.SetConnectionListers(NoConnectionLists());
    QVERIFY(Activate(window));
    bool differs = false;
    // Tells a dialog that never came, -1, from one with an empty table, 0.
    int rows = -1;
    AnswerNext<DialogSendProtocol>(&window, [&](DialogSendProtocol *dialog) {
        auto *table = Child<QTableWidget>(dialog, "twdConnections");
        rows = table->rowCount();
        // The dialog may open with the keyboard on the table, and the first picture has to be
        // without it.
        table->clearFocus();
        const QImage plain = table->grab().toImage();
        table->setFocus(Qt::TabFocusReason);
        // Both must hold: the empty table accepts the focus, and its picture changes because of
        // it.
        differs = Focus() == table && table->grab().toImage() != plain;
        dialog->Neutral();
    });
    QTest::mouseClick(Child<QToolButton>(Editor(window), "btnSend"), Qt::LeftButton);
    QTRY_VERIFY(!window.IsBusy());
    QCOMPARE(rows, 0);
    QVERIFY(differs);
}

void TestFocusPlaces::tabRingGoesBothWays()
{
    WindowMain window(TestStore());
    window.ShowWindow();
    QVERIFY(Activate(window));
    CreateOwnProfile(window);
    QVERIFY(Activate(window));
    QTRY_COMPARE(Focus(), FirstField(window));
    // Adds the address, as widgets may share an object name or have none.
    const auto name = [](QWidget *widget) {
        return widget
                   ? widget->objectName() + QLatin1Char('@') + QString::number(quintptr(widget), 16)
                   : QStringLiteral("none");
    };
    // Once round with Tab, through the title bar and back to the first field.
    QStringList forward{name(Focus())};
    bool throughTitleBar = false;
    // The ring starts and ends on the first field, so the size test lets the first Tab through.
    // The limit of 300 ends the loop if the keyboard never returns.
    for (int i = 0; i < 300 && (forward.size() == 1 || Focus() != FirstField(window)); ++i) {
        Key(Qt::Key_Tab);
        forward.append(name(Focus()));
        throughTitleBar = throughTitleBar
                          || Child<QWidget>(&window, "wdtTitlebar")->isAncestorOf(Focus());
    }
    QVERIFY(throughTitleBar);
    QCOMPARE(Focus(), FirstField(window));
    // Shift+Tab walks the same ring backwards: from the title bar to the page's last field.
    QStringList backward{name(Focus())};
    // One step back for each step forward, put in front so that both lists read the same way. For
    // a ring A, B, C, forward is A B C A; going back visits C, B, A, and prepending them to A
    // gives A B C A again.
    for (int i = 1; i < forward.size(); ++i) {
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        backward.prepend(name(Focus()));
    }
    QCOMPARE(backward, forward);
}

QTEST_MAIN(TestFocusPlaces)
#include "tst_focusplaces.moc"
