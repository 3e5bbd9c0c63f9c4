#pragma once

#include "communication/connectiondata.h"

// One entry of a send target, wrapping one connection.
class DeviceConnection
{
public:
    DeviceConnection() = default;
    explicit DeviceConnection(const ConnectionData &connectionData)
        : m_connectionData(connectionData)
    {}

    ConnectionData GetConnectionData() const { return m_connectionData; }

private:
    ConnectionData m_connectionData;
};
