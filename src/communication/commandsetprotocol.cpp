#include "communication/commandsetprotocol.h"

#include "communication/checksum.h"

namespace {
// Layout: code 0..2, profile block 3..544, checksum 545..548, end 549; with traffic lights
// then block 550..643, checksum 644..647 over 3..643, end 648. The checksum ranges are
// fixed numbers of the display protocol, not derived from the block sizes.
constexpr int ChecksumFirst = 3;
constexpr int ProfileChecksumLast = 544;
constexpr int TrafficLightChecksumLast = 643;
} // namespace

CommandSetProtocol::CommandSetProtocol(const Protocol &profile)
    : m_profile(profile)
{}

void CommandSetProtocol::Build()
{
    Append({0x07, 0x1A, 0x18});
    m_frame.append(m_profile.ToByteArray());
    AppendChecksum(m_frame, Checksum(m_frame, ChecksumFirst, ProfileChecksumLast));
    Append({FrameEnd});

    const QByteArray trafficLights = m_profile.TrafficLightsToByteArray();
    if (!trafficLights.isEmpty()) {
        m_frame.append(trafficLights);
        AppendChecksum(m_frame, Checksum(m_frame, ChecksumFirst, TrafficLightChecksumLast));
        Append({FrameEnd});
    }
    m_replyLength = AcknowledgementLength;
}
