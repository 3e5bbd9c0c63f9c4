#include "communication/commandsetnetwork.h"

#include "communication/checksum.h"

namespace {
constexpr int AddressBytes = 4;
// Layout: code 0..2, address 3..6, mask 7..10, port 11..12, two zero bytes, checksum, end.
constexpr int PayloadFirst = 3;
constexpr int PayloadLast = 12;
} // namespace

CommandSetNetwork::CommandSetNetwork(const QVector<int> &ip, const QVector<int> &mask, quint16 port)
    : m_ip(ip)
    , m_mask(mask)
    , m_port(port)
{}

void CommandSetNetwork::Build()
{
    // Items beyond the vector (never expected) read as 0 rather than past the end.
    const auto appendAddress = [this](const QVector<int> &items) {
        for (int i = 0; i < AddressBytes; ++i)
            m_frame.append(char(quint8(items.value(i))));
    };

    Append({0x09, 0x1C, 0x19});
    appendAddress(m_ip);
    appendAddress(m_mask);
    Append({quint8(m_port >> 8), quint8(m_port), 0x00, 0x00});
    AppendChecksum(m_frame, Checksum(m_frame, PayloadFirst, PayloadLast));
    Append({FrameEnd});
    m_replyLength = AcknowledgementLength;
}
