/*
 * Builds a constant five-byte frame with no payload, answered by two bytes.
 */
#include "communication/commandshowfirmware.h"

void CommandShowFirmware::Build()
{
    Append({0x13, 0x1B, 0x15, 0x46, FrameEnd});
    m_replyLength = AcknowledgementLength;
}
