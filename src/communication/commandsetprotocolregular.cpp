/*
 * Builds a six-byte frame whose fifth byte is the low eight bits of the profile number.
 */
#include "communication/commandsetprotocolregular.h"

CommandSetProtocolRegular::CommandSetProtocolRegular(int profileNumber)
    : m_profileNumber(profileNumber)
{}

void CommandSetProtocolRegular::Build()
{
    Append({0x56, 0x48, 0x51, 0x42, quint8(m_profileNumber), FrameEnd});
    m_replyLength = AcknowledgementLength;
}
