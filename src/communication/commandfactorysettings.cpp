/*
 * Builds a constant five-byte frame without a checksum, answered by two bytes.
 */
#include "communication/commandfactorysettings.h"

void CommandFactorySettings::Build()
{
    Append({0x11, 0x20, 0x2E, 0x52, FrameEnd});
    m_replyLength = AcknowledgementLength;
}
