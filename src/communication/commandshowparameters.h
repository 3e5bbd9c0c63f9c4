#pragma once

#include "communication/command.h"

// Makes the display show the profile it runs.
class CommandShowParameters : public Command
{
protected:
    void Build() override;
};
