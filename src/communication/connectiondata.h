#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QHostAddress>
#include <QString>

#include "communication/networkcarddata.h"

// One stored display connection, over a network card and TCP or over a serial port.
class ConnectionData
{
public:
    enum InterfaceType { Lan = 0, Serial = 1 };

    static constexpr quint16 DefaultPort = 2101;
    static constexpr int DefaultBaudrate = 9600;
    // What every caller that sends sets, whatever the record held.
    static constexpr int SendBaudrate = 115200;

    // The "Network" element with its "NetworkCardData" child.
    QDomElement Write(QDomDocument document) const;
    // Reads the first "Network" child of parent; false, unchanged, when there is none.
    bool Read(const QDomElement &parent);

    int interface = Lan;
    NetworkCardData card;
    QHostAddress address;
    quint16 port = DefaultPort;
    QString mac;
    QHostAddress mask;
    QHostAddress gateway;
    QString comName;
    int comBaudrate = DefaultBaudrate;
};
