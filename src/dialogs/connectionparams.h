#pragma once

#include <QHostAddress>
#include <QString>

#include "communication/connectiondata.h"
#include "communication/networkcarddata.h"

// The connection chosen in the send dialog. Only the fields of the chosen interface
// carry a choice; the others keep their initial values.
class ConnectionParams
{
public:
    // The record that is stored and sent: every field copied, the serial line at the
    // speed a display listens on, MAC, mask and gateway left empty.
    ConnectionData ToConnectionData() const;

    int interfaceType = ConnectionData::Lan;
    QHostAddress ip;
    int port = ConnectionData::DefaultPort;
    NetworkCardData card;
    QString serialPort;
};
