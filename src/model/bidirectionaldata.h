#pragma once

#include <array>
#include <tuple>

#include <QtGlobal>

// <windows.h> defines interface as a macro; the record keeps the field's established name.
#ifdef interface
#undef interface
#endif

class QDomDocument;
class QDomElement;

// The mode in which the display queries the terminal, confirms each receipt, or both.
struct BidirectionalData
{
    static constexpr int FrameCapacity = 10;
    static constexpr int IpSize = 4;

    quint8 type = 0; // 0 off, 1 query, 2 receipt, 3 both
    quint8 frequency = 0;
    quint8 interface = 0;
    quint8 requestSize = 1;
    quint8 replySize = 1;
    std::array<quint8, FrameCapacity> RequestBytes{};
    std::array<quint8, FrameCapacity> ReplyBytes{};
    std::array<quint8, IpSize> TerminalIp{{192, 168, 0, 11}}; // most significant byte first

    bool operator==(const BidirectionalData &other) const;
    bool operator!=(const BidirectionalData &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document) const;
    void Read(const QDomElement &parent);
    // The element with the "TerminalIp" list alone; the short reader sets nothing else.
    QDomElement WriteShort(QDomDocument document) const;
    void ReadShort(const QDomElement &parent);

private:
    auto tie() const
    {
        return std::tie(type, frequency, interface, requestSize, replySize, RequestBytes,
                        ReplyBytes, TerminalIp);
    }
};

inline bool BidirectionalData::operator==(const BidirectionalData &other) const
{
    return tie() == other.tie();
}
