#pragma once

#include "communication/command.h"
#include "model/protocol.h"

// Loads a profile into the display. The command keeps its own copy of the profile, so edits
// made after the command was created do not reach the display.
class CommandSetProtocol : public Command
{
public:
    explicit CommandSetProtocol(const Protocol &profile);

protected:
    void Build() override;

private:
    Protocol m_profile;
};
