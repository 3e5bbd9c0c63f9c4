#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QStringList>

#include "communication/serialportlist.h"

// How the ports are found: the list of what the system has, in its order, and the probe
// that tries to open one of them.
struct SerialPortProbing
{
    std::function<QList<SerialPortCandidate>()> list;
    std::function<SerialPortAnswer(const SerialPortCandidate &)> probe;
    // How long a probe may take before its port is left out.
    std::chrono::milliseconds wait{1000};

    explicit operator bool() const { return list && probe; }

    static SerialPortProbing System();
};

// What one round of probes found, and which ports it had to leave out unanswered.
struct SerialPortRound
{
    SerialPortScan scan;
    // Probed in this round without an answer within the wait.
    QStringList late;
    // Not probed at all: an earlier probe of theirs, of any round, has not returned yet.
    QStringList stuck;

    // Says in the log why each port is missing.
    void LogLeftOut(std::chrono::milliseconds wait) const;
};

// Lists the ports and probes them, each on a thread of its own and all at once, and returns
// after the wait at the latest: a port whose driver never answers the open is left out, and
// is not probed again, by any caller, until that open has returned. Blocks the caller.
SerialPortRound ProbeSerialPorts(const SerialPortProbing &probing);

// The ports whose open has not returned yet, in no order.
QStringList SerialPortsInProbe();

// The system's ports that open now, found as ProbeSerialPorts finds them, with the ports left
// out said in the log: blocks the caller for the wait at most.
SerialPortScan ListSerialPorts();

// Finds the serial ports that open, off the GUI thread: the list and the probes run on
// threads of their own (ProbeSerialPorts), so a port whose driver never answers an open
// holds up nothing. The threads never wait for this object, nor touch it once it is gone.
class SerialPortScanner : public QObject
{
    Q_OBJECT

public:
    explicit SerialPortScanner(const SerialPortProbing &probing, QObject *parent = nullptr);
    ~SerialPortScanner() override;

    // Starts a scan; a scan still under way is dropped.
    void Start();
    bool IsScanning() const;

signals:
    // On this object's thread, for the latest scan only.
    void Finished(const SerialPortScan &scan);

private:
    struct Mailbox;

    static void RunRound(SerialPortProbing probing, std::shared_ptr<Mailbox> mailbox,
                         quint64 round);
    void Deliver(quint64 round, const SerialPortRound &found);

    SerialPortProbing m_probing;
    std::shared_ptr<Mailbox> m_mailbox;
    quint64 m_round = 0;
    bool m_scanning = false;
};
