#include <memory>

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include "communication/commandshowfirmware.h"
#include "communication/connectiondata.h"
#include "communication/networkparameters.h"
#include "communication/serialparameters.h"
#include "communication/transportfactory.h"
#include "communication/workerserialport.h"
#include "communication/workertcp.h"
#include "communication/workerthread.h"
#include "communication/workerthreadpool.h"
#include "support/fakedisplay.h"
#include "support/ptypair.h"
#include "support/stalledlistener.h"
#include "support/wine.h"

namespace {
const QByteArray Frame = QByteArray::fromHex("131B154617");
constexpr int GenerousWait = 15000;

// A TCP worker that lets the test see how many reply passes it made. Held, it waits once its
// frame left until the display has answered: the whole answer is then waiting for the first
// read, which a loaded machine may otherwise see split over several.
class ProbedTcp : public WorkerTcp
{
public:
    using WorkerTcp::WorkerTcp;
    int Passes() const { return m_elapsed / PollStep; }

    void HoldUntilAnswered(FakeDisplay &display)
    {
        m_held = true;
        QObject::connect(&display, &FakeDisplay::Answered, &display,
                         [this] { m_answered.release(); });
    }

    void Open() override
    {
        WorkerTcp::Open();
        if (!m_held)
            return;
        // On the pool thread, inside the worker's wait for its frame to leave.
        QObject::connect(
            m_socket.get(), &QTcpSocket::bytesWritten, m_socket.get(),
            [this] { m_answered.tryAcquire(1, GenerousWait); }, Qt::DirectConnection);
    }

private:
    bool m_held = false;
    QSemaphore m_answered;
};

// A TCP worker that shows its socket before it connects.
class OpenedTcp : public WorkerTcp
{
public:
    using WorkerTcp::WorkerTcp;
    QAbstractSocket::SocketState State() const { return m_socket->state(); }
    QHostAddress LocalAddress() const { return m_socket->localAddress(); }
};

// A serial worker on a line whose request-to-send never drops.
class StuckRequestToSend : public WorkerSerialPort
{
public:
    using WorkerSerialPort::WorkerSerialPort;
    bool PortOpen() const { return m_serialPort && m_serialPort->isOpen(); }
    mutable int polls = 0;

protected:
    bool IsRequestToSend() const override
    {
        ++polls;
        return true;
    }
};

struct Outcome
{
    bool ended = false;
    bool error = false;
    QByteArray response;
    int passes = -1;
    int id = -2;
};
} // namespace

class TestTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tcpReply_data();
    void tcpReply();
    void tcpConnectFails_data();
    void tcpConnectFails();
    void tcpPeerClosingEndsTheReplyLoop();
    void tcpEmptyFrameIsNotSent();
    void tcpBindsOnlyToACardsOwnAddress_data();
    void tcpBindsOnlyToACardsOwnAddress();
    void workerThreadReportsItsId_data();
    void workerThreadReportsItsId();
    void poolIsLimitedToOneThread();
    void workerThreadDiesOnItsOwnThread();
    void parameters_data();
    void parameters();
    void factoryMakesTheWorker_data();
    void factoryMakesTheWorker();
    void serialFrameArrivesByteExact();
    void serialLineIsSetTo115200With8N1();
    void serialPortThatCannotOpen_data();
    void serialPortThatCannotOpen();
    void serialCloseDoesNotWaitForEver();
    void serialFrameLeavesTheLineBeforeItCloses();

private:
    // Runs the worker on the pool and waits for its end on this thread.
    void Run(Worker *worker, Outcome &outcome, int id = -1, bool setId = false);
};

void TestTransport::initTestCase()
{
    qRegisterMetaType<Worker *>();
}

void TestTransport::Run(Worker *worker, Outcome &outcome, int id, bool setId)
{
    auto *thread = new WorkerThread(worker);
    if (setId)
        thread->SetId(id);
    connect(thread, &WorkerThread::Finished, this, [&outcome](Worker *done, int doneId) {
        outcome.ended = true;
        outcome.error = done->HasError();
        outcome.response = done->GetResponse();
        outcome.id = doneId;
        if (auto *probed = dynamic_cast<ProbedTcp *>(done))
            outcome.passes = probed->Passes();
    });
    thread->Start();
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, GenerousWait);
}

void TestTransport::tcpReply_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<int>("passes");

    const int answer = int(FakeDisplay::Behaviour::Answer);
    QTest::newRow("acknowledged in the first pass")
        << answer << QByteArray::fromHex("AAAA") << QByteArray::fromHex("AAAA") << 1;
    QTest::newRow("bytes after the acknowledgement stay")
        << answer << QByteArray::fromHex("AAAA0102") << QByteArray::fromHex("AAAA0102") << 1;
    QTest::newRow("one byte waits the whole window")
        << answer << QByteArray::fromHex("AA") << QByteArray::fromHex("AA") << 30;
    QTest::newRow("silent display waits the whole window")
        << int(FakeDisplay::Behaviour::Silent) << QByteArray() << QByteArray() << 30;
}

void TestTransport::tcpReply()
{
    QFETCH(int, behaviour);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, response);
    QFETCH(int, passes);

    FakeDisplay display;
    QVERIFY(display.Listen());
    display.SetBehaviour(FakeDisplay::Behaviour(behaviour));
    display.SetReply(reply);
    display.SetAnswerAfter(Frame.size());

    auto *worker = new ProbedTcp(QHostAddress::LocalHost, display.Port(), Frame);
    worker->SetResponseLength(2);
    worker->SetLocal(QHostAddress(QHostAddress::AnyIPv4));
    if (!reply.isEmpty())
        worker->HoldUntilAnswered(display);
    Outcome outcome;
    Run(worker, outcome);

    QVERIFY(!outcome.error);
    QCOMPARE(outcome.response.toHex(' '), response.toHex(' '));
    QCOMPARE(outcome.passes, passes);
    QCOMPARE(display.Received(), QList<QByteArray>{Frame});
}

void TestTransport::tcpConnectFails_data()
{
    QTest::addColumn<bool>("stalled");
    QTest::newRow("connection refused") << false;
    QTest::newRow("connect timeout") << true;
}

void TestTransport::tcpConnectFails()
{
    QFETCH(bool, stalled);

    StalledListener listener;
    quint16 port = RefusingPort();
    if (stalled) {
        QVERIFY(listener.IsReady());
        port = listener.Port();
    }
    QVERIFY(port != 0);

    auto *worker = new ProbedTcp(QHostAddress::LocalHost, port, Frame);
    worker->SetResponseLength(2);
    QTest::ignoreMessage(QtWarningMsg, "Failed to connect.");
    Outcome outcome;
    Run(worker, outcome);

    QVERIFY(outcome.error);
    QVERIFY(outcome.response.isEmpty());
    // The reply loop never ran.
    QCOMPARE(outcome.passes, 0);
}

void TestTransport::tcpPeerClosingEndsTheReplyLoop()
{
    FakeDisplay display;
    QVERIFY(display.Listen());
    display.SetBehaviour(FakeDisplay::Behaviour::CloseAtOnce);

    auto *worker = new ProbedTcp(QHostAddress::LocalHost, display.Port(), Frame);
    worker->SetResponseLength(2);
    Outcome outcome;
    Run(worker, outcome);

    QVERIFY(outcome.response.isEmpty());
    // The closed socket ends the reply loop long before its window.
    QVERIFY(outcome.passes < 30);
}

void TestTransport::tcpEmptyFrameIsNotSent()
{
    FakeDisplay display;
    QVERIFY(display.Listen());

    auto *worker = new ProbedTcp(QHostAddress::LocalHost, display.Port(), QByteArray());
    worker->SetResponseLength(2);
    QTest::ignoreMessage(QtWarningMsg, "Send failed. There's no data to send.");
    Outcome outcome;
    Run(worker, outcome);

    QVERIFY(outcome.error);
    QCOMPARE(outcome.passes, 0);
    QTRY_COMPARE(display.ConnectionCount(), 1);
    QVERIFY(display.Received().first().isEmpty());
}

void TestTransport::tcpBindsOnlyToACardsOwnAddress_data()
{
    QTest::addColumn<int>("cardIp");
    QTest::addColumn<bool>("bound");
    // Binding to the any-address changes nothing on the wire but costs a search of the
    // whole port range, slow where many loopback sockets linger in TIME_WAIT.
    QTest::newRow("default card") << 0 << false;
    QTest::newRow("card of 127.0.0.1") << 1 << true;
}

void TestTransport::tcpBindsOnlyToACardsOwnAddress()
{
    QFETCH(int, cardIp);
    QFETCH(bool, bound);
    ConnectionData connection;
    connection.address = QHostAddress(QHostAddress::LocalHost);
    if (cardIp == 1)
        connection.card.ip = QHostAddress(QHostAddress::LocalHost);
    const auto parameters = CreateParameters(connection);
    const auto &network = static_cast<const NetworkParameters &>(*parameters);

    OpenedTcp worker(network.address, network.port, Frame);
    worker.SetLocal(network.local);
    worker.Open();
    QCOMPARE(worker.State() == QAbstractSocket::BoundState, bound);
    if (bound)
        QCOMPARE(worker.LocalAddress(), QHostAddress(QHostAddress::LocalHost));
    worker.Close();
}

void TestTransport::workerThreadReportsItsId_data()
{
    QTest::addColumn<bool>("setId");
    QTest::addColumn<int>("id");
    QTest::newRow("never set") << false << -1;
    QTest::newRow("set") << true << 3;
}

void TestTransport::workerThreadReportsItsId()
{
    QFETCH(bool, setId);
    QFETCH(int, id);

    auto *worker = new ProbedTcp(QHostAddress::LocalHost, RefusingPort(), QByteArray());
    QTest::ignoreMessage(QtWarningMsg, "Failed to connect.");
    Outcome outcome;
    Run(worker, outcome, id, setId);
    QCOMPARE(outcome.id, id);
}

void TestTransport::poolIsLimitedToOneThread()
{
    auto *worker = new ProbedTcp(QHostAddress::LocalHost, RefusingPort(), Frame);
    QTest::ignoreMessage(QtWarningMsg, "Failed to connect.");
    Outcome outcome;
    Run(worker, outcome);
    QCOMPARE(WorkerThreadPool::Instance()->Pool()->maxThreadCount(), 1);
    // Qt's own pool stays free for the work Qt hands it (image conversions).
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), QThread::idealThreadCount());
}

void TestTransport::workerThreadDiesOnItsOwnThread()
{
    auto *worker = new ProbedTcp(QHostAddress::LocalHost, RefusingPort(), Frame);
    QTest::ignoreMessage(QtWarningMsg, "Failed to connect.");
    auto *thread = new WorkerThread(worker);
    bool ended = false;
    bool endedFirst = false;
    QThread *threadDiedOn = nullptr;
    QThread *workerDiedOn = nullptr;
    connect(thread, &WorkerThread::Finished, this, [&ended] { ended = true; });
    connect(
        thread, &QObject::destroyed, this,
        [&] {
            endedFirst = ended;
            threadDiedOn = QThread::currentThread();
        },
        Qt::DirectConnection);
    connect(
        worker, &QObject::destroyed, this,
        [&workerDiedOn] { workerDiedOn = QThread::currentThread(); }, Qt::DirectConnection);
    thread->Start();

    QTRY_VERIFY_WITH_TIMEOUT(threadDiedOn && workerDiedOn, GenerousWait);
    QCOMPARE(threadDiedOn, QThread::currentThread());
    QCOMPARE(workerDiedOn, QThread::currentThread());
    QVERIFY(endedFirst);
}

void TestTransport::parameters_data()
{
    QTest::addColumn<int>("interfaceType");
    QTest::addColumn<QString>("cardIp");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("local");

    QTest::newRow("network with the default card")
        << 0 << QString() << 0 << QStringLiteral("0.0.0.0");
    QTest::newRow("network with a listed card")
        << 0 << QStringLiteral("127.0.0.1") << 0 << QStringLiteral("127.0.0.1");
    QTest::newRow("serial") << 1 << QString() << 1 << QString();
    QTest::newRow("unknown interface gives nothing") << 2 << QString() << -1 << QString();
    QTest::newRow("negative interface gives nothing") << -1 << QString() << -1 << QString();
}

void TestTransport::parameters()
{
    QFETCH(int, interfaceType);
    QFETCH(QString, cardIp);
    QFETCH(int, type);
    QFETCH(QString, local);

    ConnectionData connection;
    connection.interface = interfaceType;
    connection.card.ip = QHostAddress(cardIp);
    connection.address = QHostAddress(QHostAddress::LocalHost);
    connection.port = 4321;
    connection.comName = QStringLiteral("/dev/ttyS7");
    connection.comBaudrate = 115200;

    const std::unique_ptr<InterfaceParameters> parameters = CreateParameters(connection);
    if (type < 0) {
        QVERIFY(!parameters);
        return;
    }
    QVERIFY(parameters);
    QCOMPARE(parameters->type, type);
    if (type == InterfaceParameters::Network) {
        const auto &network = static_cast<const NetworkParameters &>(*parameters);
        QCOMPARE(network.address, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(network.port, quint16(4321));
        QCOMPARE(network.local, QHostAddress(local));
    } else {
        const auto &serial = static_cast<const SerialParameters &>(*parameters);
        QCOMPARE(serial.portName, QStringLiteral("/dev/ttyS7"));
        QCOMPARE(serial.baudRate, 115200);
    }
}

void TestTransport::factoryMakesTheWorker_data()
{
    QTest::addColumn<int>("interfaceType");
    QTest::addColumn<int>("responseLength");
    QTest::newRow("network waits for two bytes") << 0 << 2;
    QTest::newRow("serial reads nothing") << 1 << 0;
}

void TestTransport::factoryMakesTheWorker()
{
    QFETCH(int, interfaceType);
    QFETCH(int, responseLength);

    ConnectionData connection;
    connection.interface = interfaceType;
    CommandShowFirmware command;
    const std::unique_ptr<Worker> worker = CreateWorker(&command, *CreateParameters(connection));
    QVERIFY(worker);
    QCOMPARE(worker->GetResponseLength(), responseLength);
    QCOMPARE(command.GetResponseLength(), 2);
    QCOMPARE(bool(dynamic_cast<WorkerTcp *>(worker.get())), interfaceType == 0);
    QCOMPARE(bool(dynamic_cast<WorkerSerialPort *>(worker.get())), interfaceType == 1);
}

void TestTransport::serialFrameArrivesByteExact()
{
    PtyPair line;
    QVERIFY(line.IsOpen());

    const QByteArray frame = QByteArray::fromHex("07001A0A0D171100FF");
    auto *worker = new WorkerSerialPort(frame);
    worker->SetPort(line.SlaveName(), 115200);
    Outcome outcome;
    Run(worker, outcome);

    QVERIFY(!outcome.error);
    QVERIFY(outcome.response.isEmpty());
    QCOMPARE(line.ReadMaster(frame.size() + 1, 500).toHex(' '), frame.toHex(' '));
}

void TestTransport::serialLineIsSetTo115200With8N1()
{
    PtyPair line;
    QVERIFY(line.IsOpen());

    WorkerSerialPort worker(Frame);
    worker.SetPort(line.SlaveName(), 115200);
    worker.Open();
    worker.Exchange();
    QVERIFY(!worker.HasError());
    // While the port is open; closing gives the line its old settings back.
    QCOMPARE(line.SlaveBaudRate(), 115200);
    QCOMPARE(line.SlaveFraming(), QStringLiteral("8N1"));
    worker.Close();
}

void TestTransport::serialPortThatCannotOpen_data()
{
    QTest::addColumn<bool>("busy");
    QTest::newRow("missing port") << false;
    QTest::newRow("port held by another program") << true;
}

void TestTransport::serialPortThatCannotOpen()
{
    QFETCH(bool, busy);

    if (busy && RunsUnderWine())
        QSKIP("wine lets a second program open a serial port that one holds");
    PtyPair line;
    QVERIFY(line.IsOpen());
    QSerialPort holder(line.SlaveName());
    QString portName = QStringLiteral("/nonexistent/ttyDalmix");
    if (busy) {
        QVERIFY(holder.open(QIODevice::ReadWrite));
        portName = line.SlaveName();
    }

    auto *worker = new WorkerSerialPort(Frame);
    worker->SetPort(portName, 115200);
    QTest::ignoreMessage(QtWarningMsg, "Cannot open serial port");
    Outcome outcome;
    Run(worker, outcome);
    QVERIFY(outcome.error);
}

void TestTransport::serialCloseDoesNotWaitForEver()
{
    PtyPair line;
    QVERIFY(line.IsOpen());

    StuckRequestToSend worker(Frame);
    worker.SetPort(line.SlaveName(), 115200);
    worker.Open();
    worker.Exchange();
    QVERIFY(!worker.HasError());
    QVERIFY(worker.PortOpen());

    worker.Close();
    QVERIFY(!worker.PortOpen());
    QCOMPARE(worker.polls, WorkerSerialPort::CloseWaitLimit / WorkerSerialPort::CloseStep);
}

void TestTransport::serialFrameLeavesTheLineBeforeItCloses()
{
    PtyPair line;
    QVERIFY(line.IsOpen());
    const int speed = 115200;
    QVERIFY(line.SlaveBaudRate() != speed);

    // A profile frame: 550 bytes take 47.7 ms on the wire. Closing the port gives the line
    // its old settings back, which on a real adapter garbles what is still being sent.
    QByteArray frame(550, '\0');
    for (int i = 0; i < frame.size(); ++i)
        frame[i] = char(i * 7);
    WorkerSerialPort worker(frame);
    worker.SetPort(line.SlaveName(), speed);
    const std::unique_ptr<QThread> thread(QThread::create([&worker] { worker.Run(); }));

    // The far side: what arrives and when, and when the line's settings go back.
    QElapsedTimer clock;
    clock.start();
    thread->start();
    QByteArray received;
    qint64 firstByteAt = -1;
    qint64 closedAt = -1;
    bool opened = false;
    while (closedAt < 0 && clock.elapsed() < GenerousWait) {
        const QByteArray got = line.ReadMaster(4096, 1);
        if (!got.isEmpty() && firstByteAt < 0)
            firstByteAt = clock.elapsed();
        received += got;
        if (line.SlaveBaudRate() == speed)
            opened = true;
        else if (opened)
            closedAt = clock.elapsed();
    }
    QVERIFY(thread->wait(GenerousWait));
    received += line.ReadMaster(frame.size() - received.size(), 100);

    QVERIFY(!worker.HasError());
    QCOMPARE(received.toHex(), frame.toHex());
    QVERIFY(firstByteAt >= 0);
    QVERIFY2(closedAt - firstByteAt >= WorkerSerialPort::WireTime(frame.size(), speed),
             qPrintable(
                 QStringLiteral("closed %1 ms after the first byte").arg(closedAt - firstByteAt)));
    QCOMPARE(WorkerSerialPort::WireTime(frame.size(), speed), 48);
}

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
