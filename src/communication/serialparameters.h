#pragma once

#include <QString>

#include "communication/interfaceparameters.h"

// A display reached over a serial port.
class SerialParameters : public InterfaceParameters
{
public:
    SerialParameters(const QString &portName, int baudRate)
        : InterfaceParameters(Serial)
        , portName(portName)
        , baudRate(baudRate)
    {}

    QString portName;
    int baudRate;
};
