#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair standing in for a serial line: the program opens the slave by its
// name like a serial port, the test reads what arrives on the master.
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
    int m_master = -1;
    // Kept open so that the line does not hang up when the program closes its side.
    int m_slave = -1;
    QString m_slaveName;
};
