#pragma once

#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QString>

#include "communication/networkcarddata.h"

// What the card list needs of one system interface, so the selection rules can be fed
// with made-up interfaces.
class NetworkInterfaceData
{
public:
    static NetworkInterfaceData FromInterface(const QNetworkInterface &networkInterface);

    bool valid = false;
    QNetworkInterface::InterfaceFlags flags;
    QString name;
    QString mac;
    QList<QNetworkAddressEntry> entries;
};

// One card per IPv4 address of every valid, up and running interface that is not a loopback.
QList<NetworkCardData> SelectNetworkCards(const QList<NetworkInterfaceData> &interfaces);
QList<NetworkCardData> ListNetworkCards();
