#include "app/windowtext.h"
#include "support/hostilelock.h"
#include "support/storedsettings.h"
#include "support/stuckserialport.h"
#include "windowmainfixture.h"

// Sending the editor's profile to a display on 127.0.0.1, and the questions on the way.
class TestWindowMainSend : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void sendFlow_data();
    void sendFlow();
    void sendWithErrors();
    void sendDialogRefused_data();
    void sendDialogRefused();
    void sendKeepsValidatedCopy();
    void errorsInTheInterfaceLanguage_data();
    void errorsInTheInterfaceLanguage();
    void closeWhileSendDialogWaits_data();
    void closeWhileSendDialogWaits();
    void hostileRecentConnectionsLockDoesNotFreezeTheSend_data() { AddHostileLockRows(); }
    void hostileRecentConnectionsLockDoesNotFreezeTheSend();
};

void TestWindowMainSend::sendFlow_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("toast");

    QTest::newRow("display acknowledges") << true << "Sending finished succesfully.";
    QTest::newRow("display unreachable") << false << "An error occured during sending";
}

void TestWindowMainSend::sendFlow()
{
    QFETCH(bool, listening);
    QFETCH(QString, toast);
    LocalDisplay display;
    RefusingPort refusing;
    const quint16 port = listening ? display.Port() : refusing.Port();
    QVERIFY(port > 0);

    WindowMain window(TestStore());
    window.SetConnectionListers(NoConnectionLists());
    window.show();
    LoadOwnProfile(window, ProfilePath("send.zepdx3"));
    AnswerNext<DialogSendProtocol>(&window, [port](DialogSendProtocol *dialog) {
        Child<QLineEdit>(dialog, "ledIP")->setText(QStringLiteral("127.0.0.1"));
        Child<QSpinBox>(dialog, "sbxPort")->setValue(port);
        dialog->Positive();
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_wdtMarkerEdit_SendClicked"));

    // Remembered before anything is sent.
    const QList<ConnectionData> recent = LoadRecentConnections();
    QVERIFY(!recent.isEmpty());
    QCOMPARE(recent.first().address, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(recent.first().port, port);
    QCOMPARE(recent.first().comBaudrate, ConnectionData::SendBaudrate);
    QTRY_COMPARE_WITH_TIMEOUT(LastToast(window), toast, LongWaitMs);
}

void TestWindowMainSend::sendWithErrors()
{
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("errors.zepdx3"));
    Protocol broken = Editor(window)->protocol;
    broken.SetValue(1, FieldLength); // the result bytes no longer fit the frame
    const QSet<QString> errors = broken.Validate();
    QVERIFY(!errors.isEmpty());
    Editor(window)->SetProtocol(broken);
    QFile::remove(RecentConnectionsFilePath());

    QString message;
    AnswerNext<DialogQuestion>(&window, [&message](DialogQuestion *question) {
        message = Child<QLabel>(question, "label")->text();
        question->Positive();
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_wdtMarkerEdit_SendClicked"));
    QCOMPARE(message, WindowErrorsText(errors));
    QVERIFY(message.startsWith(QStringLiteral("Profile contains errors:\n- ")));
    QVERIFY(message.endsWith(QLatin1Char('.')));
    QCOMPARE(message.count(QStringLiteral("\n- ")), errors.size());
    QCOMPARE(message.count(QStringLiteral(",\n- ")), errors.size() - 1);
    QVERIFY(LoadRecentConnections().isEmpty());
}

void TestWindowMainSend::sendDialogRefused_data()
{
    QTest::addColumn<bool>("negative");
    QTest::newRow("Cancel or the close button stores and sends nothing") << true;
    QTest::newRow("Escape or a click outside stores and sends nothing") << false;
}

void TestWindowMainSend::sendDialogRefused()
{
    QFETCH(bool, negative);
    WindowMain window(TestStore());
    window.SetConnectionListers(NoConnectionLists());
    window.show();
    LoadOwnProfile(window, ProfilePath("refused.zepdx3"));
    QFile::remove(RecentConnectionsFilePath());
    const int toasts = window.Toaster()->Toasts().size();
    bool shown = false;
    AnswerNext<DialogSendProtocol>(&window, [&shown, negative](DialogSendProtocol *dialog) {
        shown = true;
        Child<QLineEdit>(dialog, "ledIP")->setText(QStringLiteral("127.0.0.1"));
        if (negative)
            dialog->Negative();
        else
            dialog->Neutral();
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_wdtMarkerEdit_SendClicked"));
    QVERIFY(shown);
    QVERIFY(LoadRecentConnections().isEmpty());
    QCOMPARE(window.Toaster()->Toasts().size(), toasts);
}

void TestWindowMainSend::sendKeepsValidatedCopy()
{
    LocalDisplay display;
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("validated.zepdx3"));
    Editor(window)->ChangeData(7, FieldBrightness, MarkerNone, 0);
    QVERIFY(Editor(window)->CanUndo());
    QVERIFY(Activate(window));
    const QByteArray first = SendByButton(window, display);
    QVERIFY(!first.isEmpty());

    // Ctrl+Z while the send dialog waits: held back, the profile sent is the one checked.
    const QByteArray second = SendByButton(window, display, [&window] {
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    });
    QCOMPARE(second, first);
    QVERIFY(Editor(window)->CanUndo());
    QCOMPARE(Editor(window)->protocol.GetValue(FieldBrightness).toInt(), 7);
}

void TestWindowMainSend::errorsInTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("head");
    QTest::newRow("English, as every start") << QString() << "Profile contains errors:";
    QTest::newRow("Polish picked") << "actionPolish"
                                   << "Profil zawiera błędy:";
}

void TestWindowMainSend::errorsInTheInterfaceLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, head);
    WindowMain window(TestStore());
    window.show();
    const QString path = ProfilePath("shared.zepdx3");
    QVERIFY(WriteSharedFirstByteProfile(path));
    QVERIFY(window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)));
    const auto english = PickLanguage(window, language);

    QString message;
    AnswerNext<DialogQuestion>(&window, [&message](DialogQuestion *question) {
        message = Child<QLabel>(question, "label")->text();
        question->Positive();
    });
    QTest::mouseClick(Child<QToolButton>(Editor(window), "btnSend"), Qt::LeftButton);
    QVERIFY2(message.startsWith(head + QStringLiteral("\n- ")), qPrintable(message));
}

void TestWindowMainSend::closeWhileSendDialogWaits_data()
{
    QTest::addColumn<bool>("stuckPort");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("no port at all, nothing unsaved: closes") << false << false;
    QTest::newRow("a port stuck in its open, nothing unsaved: closes") << true << false;
    QTest::newRow("no port at all, unsaved changes: the close question") << false << true;
    QTest::newRow("a port stuck in its open, unsaved changes: the close question") << true << true;
}

// The send dialog holds nothing to lose: a close request while it waits, on a probe or not,
// goes on as it does without the dialog.
void TestWindowMainSend::closeWhileSendDialogWaits()
{
    QFETCH(bool, stuckPort);
    QFETCH(bool, unsaved);
    const StuckSerialPort port;
    // The window goes while the open still hangs: the program may not end until it returns,
    // which the log tells.
    if (stuckPort)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^The program ends while the open of serial port \\S+ has not "
                                 "returned: the system may keep it until it does$")));
    WindowMain window(TestStore());
    window.SetConnectionListers(stuckPort ? port.Listers() : NoConnectionLists());
    window.show();
    LoadOwnProfile(window, ProfilePath("closing.zepdx3"));
    if (unsaved)
        ChangeName(window, QStringLiteral("Not saved yet"));
    QFile::remove(RecentConnectionsFilePath());

    bool probing = false;
    bool accepted = false;
    QStringList answers;
    AnswerNext<DialogSendProtocol>(&window, [&](DialogSendProtocol *dialog) {
        probing = !stuckPort || QTest::qWaitFor([&port] { return port.Entered(); }, 10000);
        if (unsaved) {
            AnswerNext<DialogQuestion>(&window, [&answers](DialogQuestion *question) {
                for (QPushButton *button : question->findChildren<QPushButton *>()) {
                    if (button->isVisible())
                        answers << button->text();
                }
                question->Neutral();
            });
        }
        // As the window system asks: the close button of the frame, Alt+F4, the taskbar.
        accepted = window.close();
        // A dialog left waiting fails the test instead of holding it.
        if (window.GetOverlayComponent()->Overlay()->Content() == dialog && !dialog->IsFinished())
            dialog->Negative();
    });
    QTest::mouseClick(Child<QToolButton>(Editor(window), "btnSend"), Qt::LeftButton);
#ifdef Q_OS_WIN
    if (stuckPort && !port.Entered())
        QSKIP("this machine has no serial device of its own that hangs under wine");
#endif
    QVERIFY(probing);
    QVERIFY(LoadRecentConnections().isEmpty());
    if (!unsaved) {
        QVERIFY(accepted);
        QVERIFY(!window.isVisible());
        return;
    }
    answers.sort();
    QCOMPARE(answers.join(QLatin1Char('|')),
             QStringLiteral("Cancel|Exit without saving|Save and exit"));
    QVERIFY(!accepted);
    QVERIFY(window.isVisible());
    QVERIFY(Editor(window)->CanUndo());
}

// The send remembers its connection under the recent connections' lock, on the GUI thread:
// a pipe there used to freeze the window at the click for good.
void TestWindowMainSend::hostileRecentConnectionsLockDoesNotFreezeTheSend()
{
    QFETCH(QString, kind);
    QDir(CommonAppDataPath()).removeRecursively();
    const QString lock = RecentConnectionsFilePath() + QStringLiteral(".lock");
    QTemporaryDir scratch;
    const PipeWatch watch(MakeHostileLock(lock, kind, scratch.path()));
    LocalDisplay display;
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("locked.zepdx3"));
    QVERIFY(!SendByButton(window, display).isEmpty());
    QVERIFY2(!watch.Opened(), "the send opened the pipe in the lock's place");
    const QList<ConnectionData> recent = LoadRecentConnections();
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent.first().port, display.Port());
}

QTEST_MAIN(TestWindowMainSend)
#include "tst_windowmainsend.moc"
