#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>

#include <QCoreApplication>
#include <QTest>

#include "communication/serialportscanner.h"
#include "support/heldback.h"
#include "support/warningcapture.h"

using namespace std::chrono_literals;

namespace {

// Holds the threads that wait on it until the test opens it.
class Gate
{
public:
    void Open()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }

    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Named by the Windows rule, which the other systems take too.
SerialPortCandidate Port(const char *name)
{
    return {QString::fromLatin1(name), QStringLiteral("/dev/") + QString::fromLatin1(name)};
}

// A port whose open waits for a gate, beside one that opens at once; opens counts the tries
// of the waiting one.
SerialPortProbing WaitingPort(const char *waiting, const std::shared_ptr<Gate> &gate,
                              const std::shared_ptr<std::atomic<int>> &opens)
{
    SerialPortProbing probing;
    const QString name = QString::fromLatin1(waiting);
    probing.list = [waiting] { return QList<SerialPortCandidate>{Port(waiting), Port("COM33")}; };
    probing.probe = [name, gate, opens](const SerialPortCandidate &port) {
        if (port.name != name)
            return SerialPortAnswer::Opens;
        ++*opens;
        gate->Wait();
        return SerialPortAnswer::Refused;
    };
    // Long enough for the port that opens at once to answer on a loaded machine.
    probing.wait = 2s;
    return probing;
}

const QRegularExpression StuckWarning(const QString &name)
{
    return QRegularExpression(QRegularExpression::escape(name)
                              + QStringLiteral(" left out: an earlier open has not returned yet"));
}

} // namespace

// The serial ports found off the caller's thread: a port that never answers holds up no list,
// and the answer of a scan that a refresh replaced never reaches the dialog.
class TestSerialPortScanner : public QObject
{
    Q_OBJECT

private slots:
    void supersededScanIsNotDelivered();
    void listingEndsWithinTheWait();
    void stuckPortIsNotProbedAgain();
    void answeredPortIsFreeForTheNextRound();
};

void TestSerialPortScanner::supersededScanIsNotDelivered()
{
    // The first scan lists slowly, the refresh's scan waits too; each round's list says which
    // round it is.
    const auto first = std::make_shared<Gate>();
    const auto second = std::make_shared<Gate>();
    const auto lists = std::make_shared<std::atomic<int>>(0);
    // Every thread of a round holds a copy of the probing, and with it this token.
    const auto token = std::make_shared<int>(0);
    SerialPortProbing probing;
    probing.list = [first, second, lists, token] {
        const int round = ++*lists;
        (round == 1 ? first : second)->Wait();
        return QList<SerialPortCandidate>{Port(round == 1 ? "COM31" : "COM32")};
    };
    probing.probe = [](const SerialPortCandidate &) { return SerialPortAnswer::Opens; };

    QList<QStringList> delivered;
    {
        SerialPortScanner scanner(probing);
        connect(&scanner, &SerialPortScanner::Finished, this,
                [&delivered](const SerialPortScan &scan) { delivered.append(scan.ports); });
        scanner.Start();
        QTRY_COMPARE(lists->load(), 1);
        scanner.Start(); // the refresh, while the first scan still lists
        QTRY_COMPARE(lists->load(), 2);

        first->Open();
        // The first round has posted its answer once its thread has let the probing go: only
        // this test, the scanner and the waiting refresh still hold it.
        QTRY_COMPARE(token.use_count(), 4L);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(delivered, QList<QStringList>());
        QVERIFY(scanner.IsScanning());

        second->Open();
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(delivered.first(), QStringList{QStringLiteral("COM32")});
        QVERIFY(!scanner.IsScanning());
    }
}

void TestSerialPortScanner::listingEndsWithinTheWait()
{
    const auto gate = std::make_shared<Gate>();
    const auto opens = std::make_shared<std::atomic<int>>(0);
    const SerialPortProbing probing = WaitingPort("COM34", gate, opens);
    // On a thread of the test's own, so that a list that hangs fails the test instead.
    auto listing = std::async(std::launch::async, [probing] { return ProbeSerialPorts(probing); });
    const bool ended = listing.wait_for(30s) == std::future_status::ready;
    gate->Open();
    QVERIFY2(ended, "the list waits for a port that never answers");
    const SerialPortRound found = listing.get();
    QCOMPARE(found.scan.ports, QStringList{QStringLiteral("COM33")});
    QCOMPARE(found.late, QStringList{QStringLiteral("COM34")});
    QCOMPARE(found.stuck, QStringList());
}

void TestSerialPortScanner::stuckPortIsNotProbedAgain()
{
    const auto gate = std::make_shared<Gate>();
    const auto opens = std::make_shared<std::atomic<int>>(0);
    const SerialPortProbing probing = WaitingPort("COM35", gate, opens);
    const QString stuck = QStringLiteral("COM35");

    // One dialog's scan leaves the port out; every later scan, of another scanner as a new
    // dialog has, leaves it out without trying it again, and says why.
    const SerialPortRound first = ProbeSerialPorts(probing);
    QCOMPARE(first.late, QStringList{stuck});
    for (int dialog = 0; dialog < 3; ++dialog) {
        WarningCapture warnings;
        SerialPortScanner scanner(probing);
        QStringList ports;
        bool finished = false;
        connect(&scanner, &SerialPortScanner::Finished, this, [&](const SerialPortScan &scan) {
            ports = scan.ports;
            finished = true;
        });
        scanner.Start();
        QTRY_VERIFY(finished);
        QCOMPARE(ports, QStringList{QStringLiteral("COM33")});
        QVERIFY(warnings.Contains(StuckWarning(stuck)));
    }
    QCOMPARE(opens->load(), 1);

    // Once the open returns, the port is tried again.
    gate->Open();
    QTRY_VERIFY(ProbeSerialPorts(probing).stuck.isEmpty());
    QVERIFY(opens->load() >= 2);
}

void TestSerialPortScanner::answeredPortIsFreeForTheNextRound()
{
    if (!HeldBack::Supported())
        QSKIP("holding the probe's thread back needs Linux's idle scheduling class");
    // The probe's thread, its open answered, shares this thread's processor in the idle class:
    // whatever it does after telling its answer waits until this thread sleeps, after the next
    // round has begun.
    const HeldBack::OneProcessor one;
    QVERIFY(one.IsSet());
    SerialPortProbing probing;
    probing.list = [] { return QList<SerialPortCandidate>{Port("COM36")}; };
    probing.probe = [](const SerialPortCandidate &) {
        HeldBack::SetIdle(true);
        return SerialPortAnswer::Opens;
    };
    // A busy machine lends the idle class little time.
    probing.wait = 60s;
    const SerialPortRound first = ProbeSerialPorts(probing);
    const SerialPortRound next = ProbeSerialPorts(probing);
    QCOMPARE(first.scan.ports, QStringList{QStringLiteral("COM36")});
    QCOMPARE(next.stuck, QStringList());
    QCOMPARE(next.scan.ports, QStringList{QStringLiteral("COM36")});
}

QTEST_GUILESS_MAIN(TestSerialPortScanner)
#include "tst_serialportscanner.moc"
