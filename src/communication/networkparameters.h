#pragma once

#include <QHostAddress>

#include "communication/interfaceparameters.h"

// A display reached over TCP, sending from the address of a local card.
class NetworkParameters : public InterfaceParameters
{
public:
    NetworkParameters(const QHostAddress &address, quint16 port, const QHostAddress &local)
        : InterfaceParameters(Network)
        , address(address)
        , port(port)
        , local(local)
    {}

    QHostAddress address;
    quint16 port;
    QHostAddress local;
};
