#pragma once

#include "communication/command.h"

// Restores the display's factory settings.
class CommandFactorySettings : public Command
{
protected:
    void Build() override;
};
