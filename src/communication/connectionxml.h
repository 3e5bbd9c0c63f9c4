#pragma once

#include <QDomElement>
#include <QHostAddress>
#include <QString>

#include "communication/ipv4address.h"

// Attribute rules of the connection elements: an address is written as text (empty when
// null) and a missing or unparsable one reads as the null address.
namespace ConnectionXml {

inline QString AddressText(const QHostAddress &address)
{
    return address.isNull() ? QString() : address.toString();
}

// Dotted IPv4 text reads as decimal octets, as typed text does everywhere (Qt alone would
// read "010" as octal); anything else, such as IPv6, as Qt reads it.
inline QHostAddress Address(const QDomElement &element, const QString &name)
{
    const QString text = element.attribute(name);
    if (text.count(QLatin1Char('.')) == 3 && !text.contains(QLatin1Char(':')))
        return Ipv4Address(text);
    return QHostAddress(text);
}

} // namespace ConnectionXml
