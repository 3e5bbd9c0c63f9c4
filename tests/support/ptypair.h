#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A pseudo-terminal pair standing in for a serial line: the program opens the slave by its
// name like a serial port, the test reads what arrives on the master. Under wine the pair is
// the one tests/run-wine.sh declares as two COM ports (the slave's name and the master's name
// in DALMIX_TEST_SERIAL).
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();

    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool IsOpen() const;
    QString SlaveName() const;

    // The line settings the program left on the slave: speed in bit/s (0 when unknown) and
    // framing such as "8N1", with "+RTS/CTS" appended under hardware flow control.
    int SlaveBaudRate() const;
    QString SlaveFraming() const;

    // Reads from the master until `count` bytes arrived or `timeout` ms passed.
    QByteArray ReadMaster(int count, int timeout);

private:
    // File descriptors; Windows handles under wine.
    qintptr m_master = -1;
    // Kept open so that the line does not hang up when the program closes its side.
    qintptr m_slave = -1;
    QString m_slaveName;
};
