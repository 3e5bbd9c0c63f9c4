#include "serialportscanner.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QHash>
#include <QMetaObject>
#include <QSet>

#include "communication/logging.h"

namespace {

// The ports whose probe has not returned yet, for the whole program: a port stuck in its open
// is not tried again until that open returns, whichever dialog or list asks. The probe threads
// keep it alive as long as they run.
struct PortsInProbe
{
    std::mutex mutex;
    QSet<QString> names;
};

std::shared_ptr<PortsInProbe> InProbe()
{
    static const auto ports = std::make_shared<PortsInProbe>();
    return ports;
}

// The answers of one round's probes.
struct Answers
{
    std::mutex mutex;
    std::condition_variable answered;
    QHash<QString, SerialPortAnswer> answers;
    int pending = 0;
};

} // namespace

SerialPortProbing SerialPortProbing::System()
{
    return {ListSystemSerialPorts, ProbeSerialPort};
}

void SerialPortRound::LogLeftOut(std::chrono::milliseconds wait) const
{
    for (const QString &name : late)
        qCWarning(lcCommunication).nospace().noquote()
            << "Serial port " << name << " left out: no answer to the open within " << wait.count()
            << " ms";
    for (const QString &name : stuck)
        qCWarning(lcCommunication).nospace().noquote()
            << "Serial port " << name << " left out: an earlier open has not returned yet";
}

SerialPortRound ProbeSerialPorts(const SerialPortProbing &probing)
{
    const QList<SerialPortCandidate> listed = probing.list();
    const auto deadline = std::chrono::steady_clock::now() + probing.wait;
    const std::shared_ptr<PortsInProbe> inProbe = InProbe();
    const auto answers = std::make_shared<Answers>();
    SerialPortRound found;
    for (const SerialPortCandidate &candidate : listed) {
        if (!IsUsableSerialPortName(candidate.name))
            continue;
        {
            const std::lock_guard<std::mutex> lock(inProbe->mutex);
            if (inProbe->names.contains(candidate.name)) {
                found.stuck.append(candidate.name);
                continue;
            }
            inProbe->names.insert(candidate.name);
        }
        {
            const std::lock_guard<std::mutex> lock(answers->mutex);
            ++answers->pending;
        }
        std::thread([probe = probing.probe, candidate, answers, inProbe] {
            const SerialPortAnswer answer = probe(candidate);
            // Free before the answer is told: a round that ends on it may be followed at once by
            // another, which must not find the port still in its open.
            {
                const std::lock_guard<std::mutex> lock(inProbe->mutex);
                inProbe->names.remove(candidate.name);
            }
            {
                const std::lock_guard<std::mutex> lock(answers->mutex);
                answers->answers.insert(candidate.name, answer);
                --answers->pending;
            }
            answers->answered.notify_all();
        }).detach();
    }

    QHash<QString, SerialPortAnswer> known;
    {
        std::unique_lock<std::mutex> lock(answers->mutex);
        answers->answered.wait_until(lock, deadline, [&] { return answers->pending == 0; });
        known = answers->answers;
    }
    QStringList silent;
    for (const SerialPortCandidate &candidate : listed) {
        if (!IsUsableSerialPortName(candidate.name) || known.contains(candidate.name))
            continue;
        if (!found.stuck.contains(candidate.name))
            found.late.append(candidate.name);
        silent.append(candidate.name);
    }
    found.scan = SelectAnsweredPorts(listed, known);
    found.scan.silent = silent;
    return found;
}

QStringList SerialPortsInProbe()
{
    const std::shared_ptr<PortsInProbe> inProbe = InProbe();
    const std::lock_guard<std::mutex> lock(inProbe->mutex);
    return inProbe->names.values();
}

SerialPortScan ListSerialPorts()
{
    const SerialPortProbing probing = SerialPortProbing::System();
    const SerialPortRound found = ProbeSerialPorts(probing);
    found.LogLeftOut(probing.wait);
    return found.scan;
}

// The way back from the threads to the scanner while it lives.
struct SerialPortScanner::Mailbox
{
    std::mutex mutex;
    SerialPortScanner *scanner = nullptr;
};

SerialPortScanner::SerialPortScanner(const SerialPortProbing &probing, QObject *parent)
    : QObject(parent)
    , m_probing(probing)
    , m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->scanner = this;
}

SerialPortScanner::~SerialPortScanner()
{
    const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
    m_mailbox->scanner = nullptr;
}

void SerialPortScanner::Start()
{
    m_scanning = true;
    std::thread(RunRound, m_probing, m_mailbox, ++m_round).detach();
}

bool SerialPortScanner::IsScanning() const
{
    return m_scanning;
}

void SerialPortScanner::RunRound(SerialPortProbing probing, std::shared_ptr<Mailbox> mailbox,
                                 quint64 round)
{
    const SerialPortRound found = ProbeSerialPorts(probing);
    // Posted while the scanner cannot go away; Qt drops the call if it goes before it runs.
    const std::lock_guard<std::mutex> lock(mailbox->mutex);
    if (SerialPortScanner *scanner = mailbox->scanner) {
        QMetaObject::invokeMethod(
            scanner, [scanner, round, found] { scanner->Deliver(round, found); },
            Qt::QueuedConnection);
    }
}

void SerialPortScanner::Deliver(quint64 round, const SerialPortRound &found)
{
    // A refresh started since: this answer is out of date, the refresh's own is to come.
    if (round != m_round)
        return;
    found.LogLeftOut(m_probing.wait);
    m_scanning = false;
    emit Finished(found.scan);
}
