#include <QApplication>
#include <QCloseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#ifdef DALMIX_QT_GUI_PRIVATE
#include <QtGui/private/qguiapplication_p.h>
#endif

#include "app/sessionendguard.h"

namespace {
const QString HeldBack =
    QStringLiteral("The end of the session is held back: The profile has unsaved changes.");
} // namespace

// The end of the session as Qt's platform plugins hand it over, to a plain window whose
// unsaved changes and question are the test's.
class TestSessionEndGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endOfTheSession_data();
    void endOfTheSession();
    void refusedEndAsksAgainNextTime();
    void refusedCloseLeavesNoAnswer();
};

void TestSessionEndGuard::initTestCase()
{
#ifndef DALMIX_QT_GUI_PRIVATE
    QSKIP("Qt's private headers (qtbase5-private-dev) are not installed");
#endif
}

void TestSessionEndGuard::endOfTheSession_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("endsNow");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("closed");

    QTest::newRow("nothing to lose: ends at once, no question")
        << false << true << true << 0 << false;
    QTest::newRow("unsaved, kept: refused, asked once, window stays")
        << true << false << false << 1 << false;
    QTest::newRow("unsaved, closed: refused, asked once, window closes without a second question")
        << true << true << false << 1 << true;
}

void TestSessionEndGuard::endOfTheSession()
{
#ifdef DALMIX_QT_GUI_PRIVATE
    QFETCH(bool, unsaved);
    QFETCH(bool, answer);
    QFETCH(bool, endsNow);
    QFETCH(int, asked);
    QFETCH(bool, closed);
    QWidget window;
    window.show();
    int questions = 0;
    bool askedInsideTheMessage = false;
    bool inMessage = false;
    auto *guard = new SessionEndGuard(
        &window, [unsaved] { return unsaved; },
        [&] {
            ++questions;
            askedInsideTheMessage = askedInsideTheMessage || inMessage;
            return answer;
        });
    QSignalSpy endingNow(guard, &SessionEndGuard::EndingNow);
    if (unsaved)
        QTest::ignoreMessage(QtInfoMsg, qPrintable(HeldBack));
    inMessage = true;
    // Twice before the question: the system asks again while its first request waits.
    QGuiApplicationPrivate::instance()->commitData();
    QGuiApplicationPrivate::instance()->commitData();
    inMessage = false;
    QCOMPARE(endingNow.count() > 0, endsNow);
    QVERIFY2(!askedInsideTheMessage, "the question held the system's message up");
    QTRY_COMPARE(questions, asked);
    QCoreApplication::processEvents();
    QCOMPARE(questions, asked);
    QCOMPARE(!window.isVisible(), closed);
    // The close that the question answered asks no more; any later one asks again.
    QCOMPARE(guard->TakeCloseAnswered(), closed);
    QVERIFY(!guard->TakeCloseAnswered());
#endif
}

void TestSessionEndGuard::refusedEndAsksAgainNextTime()
{
#ifdef DALMIX_QT_GUI_PRIVATE
    QWidget window;
    window.show();
    int questions = 0;
    new SessionEndGuard(
        &window, [] { return true; },
        [&questions] {
            ++questions;
            return false;
        });
    for (int round = 1; round <= 2; ++round) {
        QTest::ignoreMessage(QtInfoMsg, qPrintable(HeldBack));
        QGuiApplicationPrivate::instance()->commitData();
        QTRY_COMPARE(questions, round);
    }
    QVERIFY(window.isVisible());
#endif
}

void TestSessionEndGuard::refusedCloseLeavesNoAnswer()
{
#ifdef DALMIX_QT_GUI_PRIVATE
    // A window that refuses its close, as a busy one does.
    class BusyWindow : public QWidget
    {
    protected:
        void closeEvent(QCloseEvent *event) override { event->ignore(); }
    };
    BusyWindow window;
    window.show();
    int questions = 0;
    auto *guard = new SessionEndGuard(
        &window, [] { return true; },
        [&questions] {
            ++questions;
            return true;
        });
    QTest::ignoreMessage(QtInfoMsg, qPrintable(HeldBack));
    QGuiApplicationPrivate::instance()->commitData();
    QTRY_COMPARE(questions, 1);
    QVERIFY(window.isVisible());
    // The answer was for the close that did not happen: the next close asks again.
    QVERIFY(!guard->TakeCloseAnswered());
#endif
}

QTEST_MAIN(TestSessionEndGuard)

#include "tst_sessionendguard.moc"
