/*
 * Lists the local IPv4 addresses that a send can start from. ListNetworkCards copies each system
 * interface into a plain NetworkInterfaceData, and SelectNetworkCards filters these copies, so the
 * filter itself never asks the system.
 */
#include "networkcardlist.h"

NetworkInterfaceData NetworkInterfaceData::FromInterface(const QNetworkInterface &networkInterface)
{
    NetworkInterfaceData data;
    data.valid = networkInterface.isValid();
    data.flags = networkInterface.flags();
    data.name = networkInterface.humanReadableName();
    data.mac = networkInterface.hardwareAddress();
    data.entries = networkInterface.addressEntries();
    return data;
}

QList<NetworkCardData> SelectNetworkCards(const QList<NetworkInterfaceData> &interfaces)
{
    QList<NetworkCardData> cards;
    for (const NetworkInterfaceData &networkInterface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags;
        // An interface can be up yet not running, for example with its cable unplugged, so both
        // flags are required.
        if (!networkInterface.valid || !flags.testFlag(QNetworkInterface::IsUp)
            || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // An interface with two IPv4 addresses gives two cards with the same name and MAC.
        for (const QNetworkAddressEntry &entry : networkInterface.entries) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            NetworkCardData card;
            card.name = networkInterface.name;
            card.ip = entry.ip();
            card.netmask = entry.netmask();
            card.subnet =
                QHostAddress(entry.ip().toIPv4Address() & entry.netmask().toIPv4Address());
            card.mac = networkInterface.mac;
            cards.append(card);
        }
    }
    return cards;
}

QList<NetworkCardData> ListNetworkCards()
{
    QList<NetworkInterfaceData> interfaces;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : all)
        interfaces.append(NetworkInterfaceData::FromInterface(networkInterface));
    return SelectNetworkCards(interfaces);
}
