#include "serialportscanner.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QHash>
#include <QMetaObject>
#include <QSet>

#include "communication/logging.h"

SerialPortProbing SerialPortProbing::System()
{
    return {ListSystemSerialPorts, ProbeSerialPort};
}

// What the threads share with the scanner: the way back to it while it lives, and the
// ports whose probe has not returned yet.
struct SerialPortScanner::Mailbox
{
    std::mutex mutex;
    SerialPortScanner *scanner = nullptr;
    QSet<QString> probing;
};

// The answers of one scan's probes.
struct SerialPortScanner::Round
{
    std::mutex mutex;
    std::condition_variable answered;
    QHash<QString, SerialPortAnswer> answers;
    int pending = 0;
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
    const QList<SerialPortCandidate> listed = probing.list();
    const auto deadline = std::chrono::steady_clock::now() + probing.wait;
    const auto answers = std::make_shared<Round>();
    QStringList stuck;
    for (const SerialPortCandidate &candidate : listed) {
        if (!IsUsableSerialPortName(candidate.name))
            continue;
        {
            const std::lock_guard<std::mutex> lock(mailbox->mutex);
            if (mailbox->probing.contains(candidate.name)) {
                stuck.append(candidate.name);
                continue;
            }
            mailbox->probing.insert(candidate.name);
        }
        {
            const std::lock_guard<std::mutex> lock(answers->mutex);
            ++answers->pending;
        }
        std::thread([probe = probing.probe, candidate, answers, mailbox] {
            const SerialPortAnswer answer = probe(candidate);
            {
                const std::lock_guard<std::mutex> lock(answers->mutex);
                answers->answers.insert(candidate.name, answer);
                --answers->pending;
            }
            answers->answered.notify_all();
            const std::lock_guard<std::mutex> lock(mailbox->mutex);
            mailbox->probing.remove(candidate.name);
        }).detach();
    }

    QHash<QString, SerialPortAnswer> known;
    {
        std::unique_lock<std::mutex> lock(answers->mutex);
        answers->answered.wait_until(lock, deadline, [&] { return answers->pending == 0; });
        known = answers->answers;
    }
    QStringList late;
    for (const SerialPortCandidate &candidate : listed) {
        if (IsUsableSerialPortName(candidate.name) && !known.contains(candidate.name)
            && !stuck.contains(candidate.name))
            late.append(candidate.name);
    }
    const SerialPortScan scan = SelectAnsweredPorts(listed, known);

    // Posted while the scanner cannot go away; Qt drops the call if it goes before it runs.
    const std::lock_guard<std::mutex> lock(mailbox->mutex);
    if (SerialPortScanner *scanner = mailbox->scanner) {
        QMetaObject::invokeMethod(
            scanner,
            [scanner, round, scan, late, stuck] { scanner->Deliver(round, scan, late, stuck); },
            Qt::QueuedConnection);
    }
}

void SerialPortScanner::Deliver(quint64 round, const SerialPortScan &scan, const QStringList &late,
                                const QStringList &stuck)
{
    if (round != m_round)
        return;
    for (const QString &name : late)
        qCWarning(lcCommunication).nospace().noquote()
            << "Serial port " << name << " left out: no answer to the open within "
            << m_probing.wait.count() << " ms";
    for (const QString &name : stuck)
        qCWarning(lcCommunication).nospace().noquote()
            << "Serial port " << name << " left out: an earlier open has not returned yet";
    m_scanning = false;
    emit Finished(scan);
}
