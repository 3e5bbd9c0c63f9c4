/*
 * Stores a network card as the attributes of one XML element and reads it back. Write only creates
 * the element; the caller must append it to the tree. A null address is written as empty text and
 * reads back as null, so a default card stays default.
 */
#include "networkcarddata.h"

#include "communication/connectionxml.h"
#include "model/domvalue.h"

using namespace ConnectionXml;

QDomElement NetworkCardData::Write(QDomDocument document) const
{
    QDomElement element = document.createElement(QStringLiteral("NetworkCardData"));
    DomValue::SetText(element, QStringLiteral("name"), name);
    element.setAttribute(QStringLiteral("ip"), AddressText(ip));
    element.setAttribute(QStringLiteral("netmask"), AddressText(netmask));
    element.setAttribute(QStringLiteral("subnet"), AddressText(subnet));
    DomValue::SetText(element, QStringLiteral("mac"), mac);
    return element;
}

bool NetworkCardData::Read(const QDomElement &parent)
{
    const QDomElement element = parent.firstChildElement(QStringLiteral("NetworkCardData"));
    if (element.isNull())
        return false;
    // From here a missing attribute clears its field instead of keeping the old value.
    name = element.attribute(QStringLiteral("name"));
    ip = Address(element, QStringLiteral("ip"));
    netmask = Address(element, QStringLiteral("netmask"));
    subnet = Address(element, QStringLiteral("subnet"));
    mac = element.attribute(QStringLiteral("mac"));
    return true;
}
