/*
 * Builds a constant five-byte frame with no payload, answered by two bytes.
 */
#include "communication/commandshowparameters.h"

void CommandShowParameters::Build()
{
    Append({0x43, 0x23, 0x52, 0x50, FrameEnd});
    m_replyLength = AcknowledgementLength;
}
