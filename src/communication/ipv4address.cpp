#include "ipv4address.h"

#include "model/ipv4text.h"

QHostAddress Ipv4Address(const QString &text)
{
    const auto octets = ParseIpv4(text);
    if (!octets)
        return QHostAddress();
    quint32 address = 0;
    for (quint8 octet : *octets)
        address = (address << 8) | octet;
    return QHostAddress(address);
}
