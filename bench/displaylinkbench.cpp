// Times the display link: building the profile frame, and a whole profile send to a display
// played on 127.0.0.1. Each benchmark runs in repetitions and reports its median.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThreadPool>

#include "communication/checksum.h"
#include "communication/commandsetprotocol.h"
#include "communication/communication.h"
#include "communication/datasender.h"
#include "communication/device.h"
#include "communication/deviceconnection.h"
#include "model/protocol.h"
#include "support/fakedisplay.h"

namespace {

constexpr int Repetitions = 10;

Protocol TrafficLightProfile()
{
    Protocol profile(2, true);
    profile.commonData.userText = QStringLiteral("Zażółć gęślą jaźń 0123456789");
    return profile;
}

// The 649-byte frame, built from scratch each time as a new send does.
void BuildProfileFrame(benchmark::State &state)
{
    const Protocol profile = TrafficLightProfile();
    for (auto _ : state) {
        CommandSetProtocol command(profile);
        benchmark::DoNotOptimize(command.GetData());
    }
}

void ProfileImage(benchmark::State &state)
{
    const Protocol profile = TrafficLightProfile();
    for (auto _ : state)
        benchmark::DoNotOptimize(profile.ToByteArray());
}

void ChecksumOfProfileFrame(benchmark::State &state)
{
    const QByteArray frame = CommandSetProtocol(TrafficLightProfile()).GetData();
    for (auto _ : state)
        benchmark::DoNotOptimize(Checksum(frame, 3, 643));
}

// Queue, connect, write 649 bytes, acknowledgement, end signal back on this thread.
void SendProfileToLoopbackDisplay(benchmark::State &state)
{
    FakeDisplay display;
    if (!display.Listen()) {
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    const Protocol profile = TrafficLightProfile();
    display.SetAnswerAfter(CommandSetProtocol(profile).GetData().size());

    ConnectionData connection;
    connection.address = QHostAddress(QHostAddress::LocalHost);
    connection.port = display.Port();
    connection.comBaudrate = ConnectionData::SendBaudrate;
    DeviceConnection entry(connection);
    Device device;
    device.AddConnection(&entry);

    int failures = 0;
    for (auto _ : state) {
        QEventLoop loop;
        DataSender *sender = Communication::SendProtocol(&device, profile);
        QObject::connect(sender, &DataSender::finished, &loop, [&](DataSender *done) {
            failures += done->state != DataSender::Success;
            loop.quit();
        });
        loop.exec();
    }
    // Release the finished senders before the display goes away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (failures > 0)
        state.SkipWithError("a send was not acknowledged");
}

// The yardstick for the send above: the same 649 bytes over a bare QTcpSocket on a pool thread
// (connect, write, wait for AA AA), the end handed back to this thread, without the link's
// queue, sender and worker around it.
void BareSocketToLoopbackDisplay(benchmark::State &state)
{
    FakeDisplay display;
    if (!display.Listen()) {
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    const QByteArray frame = CommandSetProtocol(TrafficLightProfile()).GetData();
    display.SetAnswerAfter(frame.size());
    const quint16 port = display.Port();

    int failures = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QThreadPool::globalInstance()->start([&] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
            bool acknowledged = socket.waitForConnected(1500) && socket.write(frame) == frame.size()
                                && socket.waitForBytesWritten(1500);
            QByteArray reply;
            while (acknowledged && reply.size() < 2 && socket.waitForReadyRead(1500))
                reply += socket.readAll();
            acknowledged = acknowledged && reply.startsWith(QByteArray::fromHex("AAAA"));
            socket.close();
            QMetaObject::invokeMethod(
                &loop,
                [&, acknowledged] {
                    failures += !acknowledged;
                    loop.quit();
                },
                Qt::QueuedConnection);
        });
        loop.exec();
    }
    if (failures > 0)
        state.SkipWithError("a send was not acknowledged");
}

} // namespace

BENCHMARK(BuildProfileFrame)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(ProfileImage)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(ChecksumOfProfileFrame)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(SendProfileToLoopbackDisplay)
    ->Iterations(100)
    ->Repetitions(Repetitions)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BareSocketToLoopbackDisplay)
    ->Iterations(100)
    ->Repetitions(Repetitions)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication application(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
