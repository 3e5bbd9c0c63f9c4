/*
 * Collects connection pointers without duplicates and turns them into a list of copied connection
 * data.
 */
#include "device.h"

#include "communication/deviceconnection.h"

void Device::AddConnection(DeviceConnection *connection)
{
    if (!connections.contains(connection))
        connections.append(connection);
}

QList<ConnectionData> Device::GetConnections() const
{
    QList<ConnectionData> result;
    result.reserve(connections.size());
    for (const DeviceConnection *connection : connections) {
        // The list is public and AddConnection accepts null, so null entries are skipped here.
        if (connection)
            result.append(connection->GetConnectionData());
    }
    return result;
}
