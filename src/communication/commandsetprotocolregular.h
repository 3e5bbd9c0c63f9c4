#pragma once

#include "communication/command.h"

// Selects one of the display's own built-in profiles (1 to 52).
class CommandSetProtocolRegular : public Command
{
public:
    explicit CommandSetProtocolRegular(int profileNumber);

protected:
    void Build() override;

private:
    int m_profileNumber;
};
