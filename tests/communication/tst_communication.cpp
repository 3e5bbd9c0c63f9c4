/*
 * Tests how commands are refused, queued and sent to a display played on the loopback address. The
 * static Communication calls check their arguments, throw GeneralException on bad ones and
 * otherwise return a sender that waits in one shared pool. The pool starts a sender from the event
 * loop, moves on when it ends in success, error or cancellation, and has it deleted later. Queue
 * order is tested on a private pool with senders ended by hand, and the remaining tests send real
 * frames through the shared pool.
 */
#include <functional>

#include <QPointer>
#include <QtTest>

#include "communication/communication.h"
#include "communication/datasender.h"
#include "communication/device.h"
#include "communication/deviceconnection.h"
#include "communication/generalexception.h"
#include "communication/senderpool.h"
#include "model/protocol.h"
#include "support/fakedisplay.h"

namespace {
constexpr int GenerousWait = 15000;

using EntryPoint = std::function<DataSender *()>;

// A sender that only records its start; the test ends it by hand.
class ManualSender : public DataSender
{
public:
    int starts = 0;

protected:
    // Emits nothing and leaves the state alone, so the pool sees this sender as running until End
    // is called.
    void Send() override { ++starts; }
};

enum class Ending { Finished, Error, Canceled };

// Ends a sender in one of the three ways the pool has to react to. For Finished the state is set
// before the signal goes out, since handlers read it from the sender.
void End(ManualSender *sender, Ending ending)
{
    switch (ending) {
    case Ending::Finished:
        sender->state = DataSender::Success;
        emit sender->finished(sender);
        break;
    case Ending::Error:
        sender->SetError();
        break;
    case Ending::Canceled:
        sender->SetCanceled();
        break;
    }
}

// Objects released with deleteLater stay alive until their event is delivered, and processEvents
// leaves such events alone, so they are delivered here by hand.
void ProcessDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ConnectionData Lan(quint16 port)
{
    ConnectionData connection;
    connection.address = QHostAddress(QHostAddress::LocalHost);
    connection.port = port;
    connection.comBaudrate = ConnectionData::SendBaudrate;
    return connection;
}

SenderPool *Pool()
{
    return Communication::Instance()->Pool();
}

// A device with one connection to a display played on 127.0.0.1.
struct LoopbackDevice
{
    LoopbackDevice()
    {
        // Listen comes first because the port is read from the display afterwards. A QVERIFY here
        // would leave just the constructor, so the result is stored for the test to check.
        listening = display.Listen();
        entry = DeviceConnection(Lan(display.Port()));
        device.AddConnection(&entry);
    }

    // Members are destroyed in reverse order, so entry outlives the device that was given its
    // address.
    FakeDisplay display;
    bool listening = false;
    DeviceConnection entry;
    Device device;
};
} // namespace

Q_DECLARE_METATYPE(EntryPoint)
Q_DECLARE_METATYPE(Ending)

class TestCommunication : public QObject
{
    Q_OBJECT

private slots:
    void entryPointRefuses_data();
    void entryPointRefuses();
    void queueRunsOneSenderAtATime_data();
    void queueRunsOneSenderAtATime();
    void handlerSeesTheFinishedSender();
    void secondSendStartsAfterTheFirstEnds();
    void deviceWithoutConnectionsDoesNotBlockTheQueue();
};

void TestCommunication::entryPointRefuses_data()
{
    QTest::addColumn<EntryPoint>("call");
    QTest::addColumn<QString>("message");

    // Static because the lambdas run after this function has returned. The vector four is captured
    // by value for the same reason.
    static Device device;
    const QString noDevice = QStringLiteral("Invalid device selected");
    const QVector<int> four{127, 0, 0, 1};

    QTest::newRow("factory settings without device")
        << EntryPoint([] { return Communication::SendFactorySettings(nullptr); }) << noDevice;
    QTest::newRow("firmware without device")
        << EntryPoint([] { return Communication::ShowFirmware(nullptr); }) << noDevice;
    QTest::newRow("parameters without device")
        << EntryPoint([] { return Communication::ShowParameters(nullptr); }) << noDevice;
    QTest::newRow("built-in profile without device")
        << EntryPoint([] { return Communication::SendProtocolRegular(nullptr, 1); }) << noDevice;
    QTest::newRow("profile without device")
        << EntryPoint([] { return Communication::SendProtocol(nullptr, Protocol(0, false)); })
        << noDevice;
    // Both vectors have the wrong length too, so the message shows that the device is tested
    // first.
    QTest::newRow("network without device whatever the vectors hold")
        << EntryPoint([] { return Communication::SendNetworkSettings(nullptr, {1}, {}, 1); })
        << noDevice;
    QTest::newRow("address of three numbers") << EntryPoint([four] {
        return Communication::SendNetworkSettings(&device, {127, 0, 0}, four, 2101);
    }) << QStringLiteral("Invalid IP");
    QTest::newRow("address tested before the mask")
        << EntryPoint([] { return Communication::SendNetworkSettings(&device, {}, {}, 2101); })
        << QStringLiteral("Invalid IP");
    QTest::newRow("mask of five numbers") << EntryPoint([four] {
        return Communication::SendNetworkSettings(&device, four, {255, 255, 255, 0, 0}, 2101);
    }) << QStringLiteral("Invalid mask");
}

void TestCommunication::entryPointRefuses()
{
    QFETCH(EntryPoint, call);
    QFETCH(QString, message);

    // The pool is shared by the tests in this process, so its size is compared with the earlier
    // value and not with 0.
    const int queued = Pool()->Queue().size();
    try {
        call();
        QFAIL("no exception");
    } catch (const GeneralException &e) {
        QCOMPARE(e.GetMessage(), message);
    }
    QCOMPARE(Pool()->Queue().size(), queued);
}

void TestCommunication::queueRunsOneSenderAtATime_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::newRow("first ends with finished") << Ending::Finished;
    QTest::newRow("first ends with error") << Ending::Error;
    QTest::newRow("first ends canceled") << Ending::Canceled;
}

void TestCommunication::queueRunsOneSenderAtATime()
{
    QFETCH(Ending, ending);

    SenderPool pool;
    // QPointer turns null once its object is deleted, which lets the test see when an ended sender
    // is gone.
    QPointer<ManualSender> first = new ManualSender;
    QPointer<ManualSender> second = new ManualSender;
    QVERIFY(pool.Add(first));
    QVERIFY(pool.Add(second));

    // Nothing starts inside Add: the caller may still connect.
    QCOMPARE(pool.Current(), first.data());
    QCOMPARE(pool.Queue(), (QList<DataSender *>{first, second}));
    QCOMPARE(first->starts, 0);

    QCoreApplication::processEvents();
    QCOMPARE(first->starts, 1);
    QCOMPARE(second->starts, 0);

    End(first, ending);
    // The pool moves on inside the End call, but the next start waits for the event loop. The
    // ended sender is still alive at this point, so handlers of its signal can read it.
    QCOMPARE(pool.Current(), second.data());
    QCOMPARE(pool.Queue(), QList<DataSender *>{second});
    QCOMPARE(second->starts, 0);
    QVERIFY(first);

    QCoreApplication::processEvents();
    QCOMPARE(second->starts, 1);
    ProcessDeferredDeletes();
    QVERIFY(!first);

    End(second, Ending::Finished);
    QCOMPARE(pool.Current(), static_cast<DataSender *>(nullptr));
    QVERIFY(pool.Queue().isEmpty());
    ProcessDeferredDeletes();
    QVERIFY(!second);
}

void TestCommunication::handlerSeesTheFinishedSender()
{
    LoopbackDevice loopback;
    QVERIFY(loopback.listening);
    FakeDisplay &display = loopback.display;
    Device &device = loopback.device;

    // The sender starts once the event loop runs, so a handler connected after this call still
    // sees the end.
    DataSender *sender = Communication::ShowParameters(&device);
    int state = -1;
    QPointer<DataSender> alive;
    connect(sender, &DataSender::finished, this, [&](DataSender *dataSender) {
        // Filled in by the handler, so the null check at the end shows that the sender was there
        // at the signal and deleted afterwards.
        alive = dataSender;
        state = dataSender->state;
    });

    QTRY_VERIFY_WITH_TIMEOUT(state != -1, GenerousWait);
    QCOMPARE(state, int(DataSender::Success));
    QCOMPARE(display.Received(), QList<QByteArray>{QByteArray::fromHex("4323525017")});
    ProcessDeferredDeletes();
    QVERIFY(!alive);
}

void TestCommunication::secondSendStartsAfterTheFirstEnds()
{
    LoopbackDevice loopback;
    QVERIFY(loopback.listening);
    FakeDisplay &display = loopback.display;
    Device &device = loopback.device;

    DataSender *first = Communication::ShowFirmware(&device);
    DataSender *second = Communication::SendProtocolRegular(&device, 52);
    // Holds only if the earlier tests have left the shared pool empty.
    QCOMPARE(Pool()->Current(), first);
    QCOMPARE(Pool()->Queue(), (QList<DataSender *>{first, second}));

    int connectionsWhenFirstEnded = -1;
    bool secondEnded = false;
    // A count of 1 at this moment means that the second sender had not yet opened its own
    // connection.
    connect(first, &DataSender::finished, this,
            [&](DataSender *) { connectionsWhenFirstEnded = display.ConnectionCount(); });
    connect(second, &DataSender::finished, this, [&](DataSender *dataSender) {
        secondEnded = dataSender->state == DataSender::Success;
    });

    QTRY_VERIFY_WITH_TIMEOUT(secondEnded, GenerousWait);
    QCOMPARE(connectionsWhenFirstEnded, 1);
    QCOMPARE(display.Received(), (QList<QByteArray>{QByteArray::fromHex("131B154617"),
                                                    QByteArray::fromHex("564851423417")}));
    QCOMPARE(Pool()->Current(), static_cast<DataSender *>(nullptr));
}

void TestCommunication::deviceWithoutConnectionsDoesNotBlockTheQueue()
{
    LoopbackDevice loopback;
    QVERIFY(loopback.listening);
    Device &device = loopback.device;
    Device empty;

    // Queued first on purpose: the second sender gets its turn only after this one has ended, so
    // its success shows that a device with nowhere to send to gives an error and frees the queue.
    DataSender *nowhere = Communication::ShowFirmware(&empty);
    DataSender *somewhere = Communication::ShowFirmware(&device);
    int nowhereState = -1;
    int somewhereState = -1;
    connect(nowhere, &DataSender::finished, this,
            [&](DataSender *dataSender) { nowhereState = dataSender->state; });
    connect(somewhere, &DataSender::finished, this,
            [&](DataSender *dataSender) { somewhereState = dataSender->state; });

    QTRY_VERIFY_WITH_TIMEOUT(somewhereState != -1, GenerousWait);
    QCOMPARE(nowhereState, int(DataSender::Error));
    QCOMPARE(somewhereState, int(DataSender::Success));
}

QTEST_GUILESS_MAIN(TestCommunication)
#include "tst_communication.moc"
