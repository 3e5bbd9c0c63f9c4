#include "support/storedsettings.h"
#include "support/stuckserialport.h"
#include "support/when.h"
#include "windowmainfixture.h"

#include <atomic>
#include <memory>
#include <thread>

#ifdef DALMIX_QT_GUI_PRIVATE
#include <QtGui/private/qguiapplication_p.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
const QString HeldBack =
    QStringLiteral("The end of the session is held back: The profile has unsaved changes.");

// The question about unsaved changes, once its overlay is open.
DialogQuestion *OpenQuestion(WindowMain &window)
{
    WidgetOverlay *overlay = window.GetOverlayComponent()->Overlay();
    auto *question = overlay ? qobject_cast<DialogQuestion *>(overlay->Content()) : nullptr;
    return question && !question->IsFinished() && !overlay->IsAnimating() && overlay->isVisible()
               ? question
               : nullptr;
}

QString ButtonTexts(QWidget *dialog)
{
    QStringList texts;
    for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->isVisible())
            texts << button->text();
    }
    texts.sort();
    return texts.join(QLatin1Char('|'));
}

const QString CloseAnswers = QStringLiteral("Cancel|Exit without saving|Save and exit");
} // namespace

// The end of the session (a log-off, a shutdown) as the system asks the program through Qt's
// session management: at once when nothing would be lost; with unsaved changes the end is
// refused at once, with the reason, and the question comes once the system has its answer.
class TestSessionEnd : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void commitDataRequest_data();
    void commitDataRequest();
    void queryEndSessionToTheWindow();
    void nextEndAfterARefusedOneAsksAgain();
    void closeRefusedAfterTheAnswerAsksAtTheNext();
    void endWhileSendDialogWaits_data();
    void endWhileSendDialogWaits();
    void closeMessageWhileSendDialogWaits();

private:
    // A window on the editor page with a saved profile, or on the welcome page.
    void Prepare(WindowMain &window, bool editorPage, bool unsaved);
};

void TestSessionEnd::Prepare(WindowMain &window, bool editorPage, bool unsaved)
{
    window.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (editorPage)
        LoadOwnProfile(window, ProfilePath(QStringLiteral("session.zepdx3")));
    if (unsaved)
        ChangeName(window, QStringLiteral("Not saved yet"));
    // Nothing stored yet: what the end of the session stores shows.
    OpenSettings()->clear();
}

void TestSessionEnd::commitDataRequest_data()
{
    QTest::addColumn<bool>("editorPage");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("geometryKey");

    QTest::newRow("welcome page: ends at once, its geometry stored")
        << false << false << QString() << SettingsKey::WelcomePageGeometry;
    QTest::newRow("saved profile: ends at once, the editor's geometry stored")
        << true << false << QString() << SettingsKey::WindowMainGeometry;
    QTest::newRow("unsaved changes, then Cancel: the window stays with its changes")
        << true << true << "Cancel" << QString();
    QTest::newRow("unsaved changes, then Exit without saving: closed, asked once")
        << true << true << "Exit without saving" << SettingsKey::WindowMainGeometry;
}

void TestSessionEnd::commitDataRequest()
{
#ifndef DALMIX_QT_GUI_PRIVATE
    QSKIP("Qt's private headers (qtbase5-private-dev) are not installed");
#else
    QFETCH(bool, editorPage);
    QFETCH(bool, unsaved);
    QFETCH(QString, answer);
    QFETCH(QString, geometryKey);
    WindowMain window(TestStore());
    Prepare(window, editorPage, unsaved);
    const QString path = ProfilePath(QStringLiteral("session.zepdx3"));
    QByteArray before;
    if (editorPage) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }

    // The answer comes from inside the question's wait, as the user's click does.
    QString answers;
    if (unsaved) {
        QTest::ignoreMessage(QtInfoMsg, qPrintable(HeldBack));
        AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
            answers = ButtonTexts(question);
            for (QPushButton *button : question->findChildren<QPushButton *>()) {
                if (button->text() == answer)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
    }
    // As the platform hands it over: the system waits in its own message meanwhile.
    QGuiApplicationPrivate::instance()->commitData();
    QVERIFY2(answers.isEmpty(), "the question held the system's message up");
    if (!unsaved) {
        QVERIFY(SettingsContains(*OpenSettings(), geometryKey));
        // A question would come from an event posted meanwhile.
        QVERIFY(PostedEventsDelivered());
        QVERIFY(!OpenQuestion(window));
        QVERIFY(window.isVisible());
        return;
    }
    QVERIFY(!SettingsContains(*OpenSettings(), SettingsKey::WindowMainGeometry));

    // Asked once the system has the answer, with the answers of a close.
    QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty(), LongWaitMs);
    QCOMPARE(answers, CloseAnswers);
    if (answer == QLatin1String("Cancel")) {
        QTRY_VERIFY(!OpenQuestion(window));
        QVERIFY(PostedEventsDelivered());
        QVERIFY(window.isVisible());
        QVERIFY(Editor(window)->CanUndo());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), LongWaitMs);
        QVERIFY(!OpenQuestion(window));
        QVERIFY(SettingsContains(*OpenSettings(), geometryKey));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
#endif
}

void TestSessionEnd::queryEndSessionToTheWindow()
{
#ifndef Q_OS_WIN
    QSKIP("WM_QUERYENDSESSION is Windows' own");
#else
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("needs Qt's windows platform");
    WindowMain window(TestStore());
    Prepare(window, true, true);
    QApplication::setActiveWindow(&window);
    const HWND hwnd = reinterpret_cast<HWND>(window.winId());

    // The log-off as Windows sends it, from another thread, with the time Windows gives a
    // program before it calls it not responding.
    for (int round = 0; round < 2; ++round) {
        std::atomic<bool> answered{false};
        DWORD_PTR result = 1;
        bool asked = false;
        bool askedInsideTheMessage = false;
        const auto keysLost = std::make_shared<bool>(false);
        QTest::ignoreMessage(QtInfoMsg, qPrintable(HeldBack));
        AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
            asked = true;
            askedInsideTheMessage = !answered;
            if (askedInsideTheMessage) {
                question->Neutral(); // lets the message end
                return;
            }
            // The window takes the user's keys again: Escape answers Cancel.
            PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            PostMessageW(hwnd, WM_KEYUP, VK_ESCAPE, 0xC0010001);
            // Keys that never arrive fail the test instead of leaving the question waiting.
            QTimer::singleShot(LongWaitMs, question, [question, keysLost] {
                if (!question->IsFinished()) {
                    *keysLost = true;
                    question->Neutral();
                }
            });
        });
        std::thread system([&] {
            SendMessageTimeoutW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000,
                                &result);
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, LongWaitMs);
        system.join();
        QCOMPARE(result, DWORD_PTR(0)); // refused
        QTRY_VERIFY_WITH_TIMEOUT(asked, LongWaitMs);
        QVERIFY2(!askedInsideTheMessage, "the question held the system's message up");
        QTRY_VERIFY_WITH_TIMEOUT(!OpenQuestion(window), 2 * LongWaitMs);
        QVERIFY2(!*keysLost, "the question got no keys");
        QVERIFY(window.isVisible());
        QVERIFY(Editor(window)->CanUndo());
    }
#endif
}

void TestSessionEnd::nextEndAfterARefusedOneAsksAgain()
{
#ifndef DALMIX_QT_GUI_PRIVATE
    QSKIP("Qt's private headers (qtbase5-private-dev) are not installed");
#else
    WindowMain window(TestStore());
    Prepare(window, true, true);
    // The user keeps the changes at one log-off, and is asked again at the next.
    for (int round = 0; round < 2; ++round) {
        bool asked = false;
        QTest::ignoreMessage(QtInfoMsg, qPrintable(HeldBack));
        AnswerNext<DialogQuestion>(&window, [&asked](DialogQuestion *question) {
            asked = true;
            for (QPushButton *button : question->findChildren<QPushButton *>()) {
                if (button->text() == QLatin1String("Cancel"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        QGuiApplicationPrivate::instance()->commitData();
        QTRY_VERIFY_WITH_TIMEOUT(asked, LongWaitMs);
        QTRY_VERIFY(!OpenQuestion(window));
        QVERIFY(window.isVisible());
        QVERIFY(Editor(window)->CanUndo());
    }
#endif
}

void TestSessionEnd::closeRefusedAfterTheAnswerAsksAtTheNext()
{
#ifndef DALMIX_QT_GUI_PRIVATE
    QSKIP("Qt's private headers (qtbase5-private-dev) are not installed");
#else
    // Refuses the one close that the session's question answered, as a busy window does.
    class RefuseOneClose : public QObject
    {
    public:
        bool refused = false;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::Close || std::exchange(refused, true))
                return QObject::eventFilter(watched, event);
            event->ignore();
            return true;
        }
    };
    WindowMain window(TestStore());
    Prepare(window, true, true);
    RefuseOneClose refuse;
    window.installEventFilter(&refuse);
    QTest::ignoreMessage(QtInfoMsg, qPrintable(HeldBack));
    AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) {
        for (QPushButton *button : question->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Exit without saving"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    QGuiApplicationPrivate::instance()->commitData();
    QTRY_VERIFY_WITH_TIMEOUT(refuse.refused, LongWaitMs);
    QTRY_VERIFY(!OpenQuestion(window));
    QVERIFY(window.isVisible());

    // The user's own close later asks about the changes again.
    QString answers;
    AnswerNext<DialogQuestion>(&window, [&answers](DialogQuestion *question) {
        answers = ButtonTexts(question);
        for (QPushButton *button : question->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Cancel"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    QTest::mouseClick(Child<QToolButton>(&window, "btnClose"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty() || !window.isVisible(), LongWaitMs);
    QCOMPARE(answers, CloseAnswers);
    QTRY_VERIFY(!OpenQuestion(window));
    QVERIFY(window.isVisible());
    QVERIFY(Editor(window)->CanUndo());
#endif
}

void TestSessionEnd::endWhileSendDialogWaits_data()
{
    QTest::addColumn<bool>("stuckPort");
    QTest::newRow("no port at all") << false;
    QTest::newRow("a port stuck in its open") << true;
}

// The send dialog holds nothing to lose: the end of the session, refused for the unsaved
// changes, asks its question as it does without the dialog, in the dialog's place.
void TestSessionEnd::endWhileSendDialogWaits()
{
#ifndef DALMIX_QT_GUI_PRIVATE
    QSKIP("Qt's private headers (qtbase5-private-dev) are not installed");
#else
    QFETCH(bool, stuckPort);
    const StuckSerialPort port;
    WindowMain window(TestStore());
    window.SetConnectionListers(stuckPort ? port.Listers() : NoConnectionLists());
    Prepare(window, true, true);
    QFile::remove(RecentConnectionsFilePath());
    QString answers;
    bool sendDialogWaited = false;
    bool probing = false;
    bool asked = false;
    QTest::ignoreMessage(QtInfoMsg, qPrintable(HeldBack));
    AnswerNext<DialogSendProtocol>(&window, [&](DialogSendProtocol *dialog) {
        sendDialogWaited = true;
        probing = !stuckPort || QTest::qWaitFor([&port] { return port.Entered(); }, 10000);
        AnswerNext<DialogQuestion>(&window, [&answers](DialogQuestion *question) {
            answers = ButtonTexts(question);
            question->Neutral();
        });
        QGuiApplicationPrivate::instance()->commitData();
        QVERIFY2(answers.isEmpty(), "the question held the system's message up");
        asked = QTest::qWaitFor([&answers] { return !answers.isEmpty(); }, LongWaitMs);
        // A dialog left waiting fails the test instead of holding it.
        if (window.GetOverlayComponent()->Overlay()->Content() == dialog && !dialog->IsFinished())
            dialog->Negative();
    });
    QTest::mouseClick(Child<QToolButton>(Editor(window), "btnSend"), Qt::LeftButton);
    QVERIFY(sendDialogWaited);
    QVERIFY(probing);
    QVERIFY(asked);
    QCOMPARE(answers, CloseAnswers);
    QTRY_VERIFY(!OpenQuestion(window));
    QVERIFY(window.isVisible());
    QVERIFY(Editor(window)->CanUndo());
    QVERIFY(LoadRecentConnections().isEmpty());
#endif
}

// The window's close as Windows delivers it (the frame's close button, Alt+F4, the taskbar)
// while the send dialog waits on a port whose open never returns: it closes, as with no port.
void TestSessionEnd::closeMessageWhileSendDialogWaits()
{
#ifndef Q_OS_WIN
    QSKIP("WM_CLOSE is Windows' own; the close request elsewhere is tst_app_windowmainsend's");
#else
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("needs Qt's windows platform");
    const StuckSerialPort port;
    WindowMain window(TestStore());
    window.SetConnectionListers(port.Listers());
    Prepare(window, true, false);
    const HWND hwnd = reinterpret_cast<HWND>(window.winId());
    bool probing = false;
    bool closed = false;
    AnswerNext<DialogSendProtocol>(&window, [&](DialogSendProtocol *dialog) {
        probing = QTest::qWaitFor([&port] { return port.Entered(); }, 10000);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        closed = QTest::qWaitFor([&window] { return !window.isVisible(); }, LongWaitMs);
        // A dialog left waiting fails the test instead of holding it.
        if (window.GetOverlayComponent()->Overlay()->Content() == dialog && !dialog->IsFinished())
            dialog->Negative();
    });
    QTest::mouseClick(Child<QToolButton>(Editor(window), "btnSend"), Qt::LeftButton);
    if (!port.Entered())
        QSKIP("this machine has no serial device of its own that hangs under wine");
    QVERIFY(probing);
    QVERIFY(closed);
#endif
}

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
