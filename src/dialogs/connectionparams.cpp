#include "connectionparams.h"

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
