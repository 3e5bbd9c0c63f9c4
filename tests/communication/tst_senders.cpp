/*
 * Runs data senders against a fake display on a local TCP port or a pseudo-terminal, and checks
 * which end signal comes, the state left behind, the progress values and the bytes that arrived.
 * Each sending test builds its connections, attaches spies, calls Start and then, where a worker
 * does the transfer, lets the event loop run until the end arrives. Starts that need no worker are
 * checked straight after the call. Helpers build the connections and turn recorded signals into
 * plain values, and the last test calls the reply check directly without sending.
 */
#include <memory>

#include <QThreadPool>
#include <QtTest>

#include "communication/commandsetprotocol.h"
#include "communication/connectiondata.h"
#include "communication/firmwarechecker.h"
#include "communication/protocolsender.h"
#include "communication/simplesender.h"
#include "communication/workerthreadpool.h"
#include "model/protocol.h"
#include "support/fakedisplay.h"
#include "support/ptypair.h"

// Lets a QVariant carry the type, which the test data column of type QList<ConnectionData> depends
// on.
Q_DECLARE_METATYPE(ConnectionData)

namespace {
// Upper limit in milliseconds, not a delay: the QTRY macros return as soon as their condition
// holds. It has to outlast a sender's own wait for a reply that never comes.
constexpr int GenerousWait = 15000;

ConnectionData Lan(quint16 port)
{
    ConnectionData connection;
    connection.interface = ConnectionData::Lan;
    connection.address = QHostAddress(QHostAddress::LocalHost);
    connection.port = port;
    connection.comBaudrate = ConnectionData::SendBaudrate;
    return connection;
}

ConnectionData Serial(const QString &portName)
{
    ConnectionData connection;
    connection.interface = ConnectionData::Serial;
    connection.comName = portName;
    connection.comBaudrate = ConnectionData::SendBaudrate;
    return connection;
}

// Starts from a complete LAN connection and changes the type alone, so a failure can only be
// blamed on the type. Values such as 2 or -1 pass through unchecked.
ConnectionData Interface(int type)
{
    ConnectionData connection = Lan(RefusingPort());
    connection.interface = type;
    return connection;
}

// The expected bytes come from CommandSetProtocol itself, so comparing with them checks the
// transfer and not the layout of the frame.
QByteArray ProfileFrame(const Protocol &profile)
{
    return CommandSetProtocol(profile).GetData();
}

// Keeps the order of emission and reads the first argument of each signal, so two steps out of two
// give 0.5, 1.0.
QList<double> Progress(const QSignalSpy &spy)
{
    QList<double> values;
    for (const QList<QVariant> &arguments : spy)
        values.append(arguments.at(0).toDouble());
    return values;
}

// Records the end signals of a sender and the state it had when each arrived.
struct EndWatch
{
    // Must be built before Start, because some senders emit their end inside that call and a later
    // spy would miss it.
    explicit EndWatch(DataSender *sender)
        : finished(sender, &DataSender::finished)
        , error(sender, &DataSender::error)
        , progress(sender, &DataSender::updateProgress)
    {}
    // Counts finished and error together, so a wait for 1 stops at either and the test then checks
    // which one it was. A canceled signal is not counted.
    int Ends() const { return finished.count() + error.count(); }

    QSignalSpy finished;
    QSignalSpy error;
    QSignalSpy progress;
};
} // namespace

class TestSenders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void profileSentOverTcp_data();
    void profileSentOverTcp();
    void displayAnswer_data();
    void displayAnswer();
    void firstConnectionSucceedsSecondFails();
    void workerOutlivesFlushedDeferredDeletes();
    void globalPoolStaysFreeDuringSend();
    void connectionThatCannotBeReached_data();
    void connectionThatCannotBeReached();
    void senderWithoutCommand();
    void cancelRequestHonouredWhenTheWorkerEnds();
    void profileSentOverSerial();
    void checkResponse_data();
    void checkResponse();
};

void TestSenders::initTestCase()
{
    // Runs before the first test function, so the pointer type is registered by the time a spy or
    // a queued call has to carry it as an argument.
    qRegisterMetaType<DataSender *>();
}

void TestSenders::profileSentOverTcp_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<int>("frameSize");
    QTest::newRow("profile frame") << 0 << false << 550;
    QTest::newRow("profile frame with traffic lights") << 2 << true << 649;
}

void TestSenders::profileSentOverTcp()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(int, frameSize);

    FakeDisplay display;
    QVERIFY(display.Listen());
    // The same number sets when the display answers and what size is expected below, so each row's
    // frameSize must match its profile's frame exactly.
    display.SetAnswerAfter(frameSize);

    const Protocol profile(deviceClass, trafficLights);
    ProtocolSender sender({Lan(display.Port())}, profile);
    EndWatch watch(&sender);
    sender.Start();

    QTRY_COMPARE_WITH_TIMEOUT(watch.Ends(), 1, GenerousWait);
    QCOMPARE(watch.finished.count(), 1);
    QCOMPARE(sender.state, int(DataSender::Success));
    QCOMPARE(Progress(watch.progress), QList<double>{1.0});
    // Must precede the calls to first(): a failed comparison leaves the function, so an empty list
    // is never read.
    QCOMPARE(display.Received().size(), 1);
    QCOMPARE(display.Received().first().size(), frameSize);
    QCOMPARE(display.Received().first(), ProfileFrame(profile));
}

void TestSenders::displayAnswer_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("state");

    const int answer = int(FakeDisplay::Behaviour::Answer);
    QTest::newRow("acknowledged") << answer << QByteArray::fromHex("AAAA") << 0;
    QTest::newRow("acknowledged with more bytes") << answer << QByteArray::fromHex("AAAA17") << 0;
    // The first byte matches and the second does not; the next row has two equal bytes of the
    // wrong value. Together they show that both bytes must be AA.
    QTest::newRow("second byte differs") << answer << QByteArray::fromHex("AAAB") << 1;
    QTest::newRow("equal bytes that are not AA") << answer << QByteArray::fromHex("5555") << 1;
    QTest::newRow("one byte only") << answer << QByteArray::fromHex("AA") << 1;
    QTest::newRow("no answer within the reply window")
        << int(FakeDisplay::Behaviour::Silent) << QByteArray() << 1;
    QTest::newRow("display closes at once")
        << int(FakeDisplay::Behaviour::CloseAtOnce) << QByteArray() << 1;
}

void TestSenders::displayAnswer()
{
    QFETCH(int, behaviour);
    QFETCH(QByteArray, reply);
    QFETCH(int, state);

    FakeDisplay display;
    QVERIFY(display.Listen());
    display.SetBehaviour(FakeDisplay::Behaviour(behaviour));
    display.SetReply(reply);
    // The firmware command is five bytes long, 13 1B 15 46 17, so the display answers once it is
    // complete.
    display.SetAnswerAfter(5);

    FirmwareChecker sender({Lan(display.Port())});
    EndWatch watch(&sender);
    sender.Start();

    QTRY_COMPARE_WITH_TIMEOUT(watch.Ends(), 1, GenerousWait);
    // A refused or missing reply still ends in finished; the failure shows only in the state.
    QCOMPARE(watch.finished.count(), 1);
    QCOMPARE(sender.state, state);
    QCOMPARE(Progress(watch.progress), QList<double>{1.0});
}

void TestSenders::firstConnectionSucceedsSecondFails()
{
    FakeDisplay display;
    QVERIFY(display.Listen());

    FirmwareChecker sender({Lan(display.Port()), Lan(RefusingPort())});
    EndWatch watch(&sender);
    // Has to be set up before Start. It also makes the test fail if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, "Failed to connect.");
    sender.Start();

    QTRY_COMPARE_WITH_TIMEOUT(watch.Ends(), 1, GenerousWait);
    QCOMPARE(watch.finished.count(), 1);
    QCOMPARE(sender.state, int(DataSender::Error));
    // A failed connection advances the progress too: 1 of 2 gives 0.5, 2 of 2 gives 1.0. The extra
    // parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(Progress(watch.progress), (QList<double>{0.5, 1.0}));
    QCOMPARE(display.Received(), QList<QByteArray>{QByteArray::fromHex("131B154617")});
}

void TestSenders::workerOutlivesFlushedDeferredDeletes()
{
    // Nested loops and QTest::qWait deliver deferred deletes ahead of queued calls: the
    // worker must still be alive when its end reaches the sender.
    FirmwareChecker sender({Lan(RefusingPort())});
    EndWatch watch(&sender);
    QTest::ignoreMessage(QtWarningMsg, "Failed to connect.");
    sender.Start();
    QThreadPool *const pool = WorkerThreadPool::Instance()->Pool();
    // The worker may come and go between two polls, so an end already received also satisfies the
    // wait.
    QTRY_VERIFY_WITH_TIMEOUT(pool->activeThreadCount() > 0 || watch.Ends() > 0, GenerousWait);
    // Blocks without running the event loop, so an end queued by the worker stays pending while
    // the next line delivers deferred deletes alone, for all objects of this thread.
    pool->waitForDone(GenerousWait);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTRY_COMPARE_WITH_TIMEOUT(watch.Ends(), 1, GenerousWait);
    QCOMPARE(sender.state, int(DataSender::Error));
}

void TestSenders::globalPoolStaysFreeDuringSend()
{
    // Qt runs image conversions on its global pool and waits for them on the GUI thread;
    // a transport waiting for its reply must not hold that pool.
    FakeDisplay display;
    QVERIFY(display.Listen());
    display.SetBehaviour(FakeDisplay::Behaviour::Silent);
    FirmwareChecker sender({Lan(display.Port())});
    EndWatch watch(&sender);
    sender.Start();
    // Once the command has arrived and the display stays silent, the sender is waiting for its
    // reply, which is the moment to try the global pool.
    QTRY_VERIFY_WITH_TIMEOUT(!display.Received().isEmpty(), GenerousWait);

    QAtomicInt ran;
    // tryStart returns false instead of queueing when no thread is free, so an occupied pool fails
    // here. The lambda refers to a local, hence the wait on the next line.
    QVERIFY(QThreadPool::globalInstance()->tryStart(QRunnable::create([&ran] { ran = 1; })));
    QThreadPool::globalInstance()->waitForDone(GenerousWait);
    QCOMPARE(int(ran), 1);
    QCOMPARE(watch.Ends(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(watch.Ends(), 1, GenerousWait);
}

void TestSenders::connectionThatCannotBeReached_data()
{
    QTest::addColumn<QList<ConnectionData>>("connections");
    QTest::addColumn<QList<double>>("progress");

    // With no connection there is no step to report, so the progress list stays empty, while one
    // unusable connection still counts as a step and gives 1.0.
    QTest::newRow("no connection ends at once") << QList<ConnectionData>() << QList<double>();
    QTest::newRow("unknown interface type ends at once")
        << QList<ConnectionData>{Interface(2)} << QList<double>{1.0};
    QTest::newRow("negative interface type ends at once")
        << QList<ConnectionData>{Interface(-1)} << QList<double>{1.0};
}

void TestSenders::connectionThatCannotBeReached()
{
    QFETCH(QList<ConnectionData>, connections);
    QFETCH(QList<double>, progress);

    FirmwareChecker sender(connections);
    EndWatch watch(&sender);
    sender.Start();

    // No worker is involved: the end comes within the start itself.
    QCOMPARE(watch.finished.count(), 1);
    QCOMPARE(watch.error.count(), 0);
    QCOMPARE(sender.state, int(DataSender::Error));
    QCOMPARE(Progress(watch.progress), progress);
}

void TestSenders::senderWithoutCommand()
{
    SimpleSender sender({Lan(RefusingPort())});
    EndWatch watch(&sender);
    sender.Start();

    // Checked with no event loop in between, so the error has to be emitted within Start. Unlike
    // an unreachable connection, a missing command ends in error, not finished, and reports no
    // progress.
    QCOMPARE(watch.error.count(), 1);
    QCOMPARE(watch.finished.count(), 0);
    QCOMPARE(watch.progress.count(), 0);
    QCOMPARE(sender.state, int(DataSender::Error));
}

void TestSenders::cancelRequestHonouredWhenTheWorkerEnds()
{
    FakeDisplay display;
    QVERIFY(display.Listen());

    FirmwareChecker sender({Lan(display.Port())});
    EndWatch watch(&sender);
    QSignalSpy canceled(&sender, &DataSender::canceled);
    sender.Start();
    // Set before this thread returns to its event loop, so an end delivered through that loop
    // finds the request already made.
    sender.cancelRequested = true;

    QTRY_COMPARE_WITH_TIMEOUT(canceled.count(), 1, GenerousWait);
    QCOMPARE(sender.state, int(DataSender::Canceled));
    // Cancelling replaces the usual end: neither finished nor error may come with it, and the
    // completed connection reports no progress.
    QCOMPARE(watch.Ends(), 0);
    QCOMPARE(watch.progress.count(), 0);
}

void TestSenders::profileSentOverSerial()
{
    PtyPair line;
    QVERIFY(line.IsOpen());

    const Protocol profile(2, true);
    ProtocolSender sender({Serial(line.SlaveName())}, profile);
    EndWatch watch(&sender);
    sender.Start();

    QTRY_COMPARE_WITH_TIMEOUT(watch.Ends(), 1, GenerousWait);
    QCOMPARE(watch.finished.count(), 1);
    // The test writes no reply to the master side, yet expects success: over serial, sending the
    // frame is enough.
    QCOMPARE(sender.state, int(DataSender::Success));
    const QByteArray frame = ProfileFrame(profile);
    // Asks for one byte more than the frame, 650 for this profile's 649, so a stray trailing byte
    // would show up. Hex text keeps a mismatch readable.
    QCOMPARE(line.ReadMaster(frame.size() + 1, 1000).toHex(' '), frame.toHex(' '));
}

void TestSenders::checkResponse_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("acknowledgement") << QByteArray::fromHex("AAAA") << true;
    QTest::newRow("later bytes are not looked at") << QByteArray::fromHex("AAAA0000") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("one byte") << QByteArray::fromHex("AA") << false;
    QTest::newRow("different bytes") << QByteArray::fromHex("AAAB") << false;
    QTest::newRow("equal bytes that are not AA") << QByteArray::fromHex("0000") << false;
}

void TestSenders::checkResponse()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    // The check needs neither a connection nor a started sender, so an empty list will do.
    QCOMPARE(SimpleSender({}).CheckResponse(reply), accepted);
}

// Supplies a core application without a GUI, whose event loop the queued signals and QTRY waits
// need.
QTEST_GUILESS_MAIN(TestSenders)
#include "tst_senders.moc"
