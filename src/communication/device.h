#pragma once

#include <QList>
#include <QString>

#include "communication/connectiondata.h"

class DeviceConnection;

// The target of a send. It does not own its entries: the caller keeps them alive while it
// calls an entry point, which copies the connections at once.
class Device
{
public:
    void AddConnection(DeviceConnection *connection);
    QList<ConnectionData> GetConnections() const;

    QString name;
    QList<DeviceConnection *> connections;
};
