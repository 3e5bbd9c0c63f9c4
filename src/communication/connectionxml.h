#pragma once

#include <QDomElement>
#include <QHostAddress>
#include <QString>

// Attribute rules of the connection elements: an address is written as text (empty when
// null) and a missing or unparsable one reads as the null address.
namespace ConnectionXml {

inline QString AddressText(const QHostAddress &address)
{
    return address.isNull() ? QString() : address.toString();
}

inline QHostAddress Address(const QDomElement &element, const QString &name)
{
    return QHostAddress(element.attribute(name));
}

} // namespace ConnectionXml
