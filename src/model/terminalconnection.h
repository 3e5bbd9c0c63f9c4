#pragma once

#include <tuple>

#include <QtGlobal>

class QDomDocument;
class QDomElement;

// The link between the weighing terminal and the display.
struct TerminalConnection
{
    quint8 baudrate = 2; // speed code, 2 = 9600 bit/s
    quint8 bits = 1;     // 1 eight data bits, 0 seven
    quint8 parity = 0;   // 0 none, 1 even, 2 odd
    qint16 port = 2102;
    quint8 terminalCommunicationType = 0; // 0 TCP, 1 UDP

    bool operator==(const TerminalConnection &other) const;
    bool operator!=(const TerminalConnection &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document) const;
    void Read(const QDomElement &parent);

private:
    auto tie() const { return std::tie(baudrate, bits, parity, port, terminalCommunicationType); }
};

inline bool TerminalConnection::operator==(const TerminalConnection &other) const
{
    return tie() == other.tie();
}
