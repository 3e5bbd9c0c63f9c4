#pragma once

#include "communication/command.h"

// Makes the display show its firmware version.
class CommandShowFirmware : public Command
{
protected:
    void Build() override;
};
