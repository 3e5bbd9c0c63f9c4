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

// Finds the serial ports that open, off the GUI thread: the list and every probe run on
// threads of their own, the ports in parallel, so a port whose driver never answers an
// open holds up nothing. A port that has not answered within the wait is left out; while
// its probe is still stuck, later scans of the same scanner do not try it again. The
// threads never wait for this object, nor touch it once it is gone.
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
    struct Round;

    static void RunRound(SerialPortProbing probing, std::shared_ptr<Mailbox> mailbox,
                         quint64 round);
    void Deliver(quint64 round, const SerialPortScan &scan, const QStringList &late,
                 const QStringList &stuck);

    SerialPortProbing m_probing;
    std::shared_ptr<Mailbox> m_mailbox;
    quint64 m_round = 0;
    bool m_scanning = false;
};
