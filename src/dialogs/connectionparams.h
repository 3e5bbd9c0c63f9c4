#pragma once

#include <functional>

#include <QHostAddress>
#include <QString>

#include "communication/connectiondata.h"
#include "communication/networkcarddata.h"

class DataSender;
class Device;

// The connection chosen in the send dialog. Only the fields of the chosen interface
// carry a choice; the others keep their initial values.
class ConnectionParams
{
public:
    // The record that is stored and sent: every field copied, the serial line at the
    // speed a display listens on, MAC, mask and gateway left empty.
    ConnectionData ToConnectionData() const;
    // Remembers the connection among the recent ones, whatever becomes of the command, then
    // starts command on a device that has just this connection. What command throws passes
    // on to the caller.
    DataSender *SendThrough(const std::function<DataSender *(Device *)> &command) const;

    int interfaceType = ConnectionData::Lan;
    QHostAddress ip;
    int port = ConnectionData::DefaultPort;
    NetworkCardData card;
    QString serialPort;
};
