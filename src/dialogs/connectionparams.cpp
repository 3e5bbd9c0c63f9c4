#include "connectionparams.h"

#include "communication/device.h"
#include "communication/deviceconnection.h"
#include "communication/recentconnections.h"

ConnectionData ConnectionParams::ToConnectionData() const
{
    ConnectionData connection;
    connection.interface = interfaceType;
    connection.card = card;
    connection.address = ip;
    connection.port = static_cast<quint16>(port);
    connection.comName = serialPort;
    connection.comBaudrate = ConnectionData::SendBaudrate;
    return connection;
}

DataSender *ConnectionParams::SendThrough(
    const std::function<DataSender *(Device *)> &command) const
{
    const ConnectionData connection = ToConnectionData();
    SaveRecentConnection(connection);
    DeviceConnection entry(connection);
    Device device;
    device.AddConnection(&entry);
    return command(&device);
}
