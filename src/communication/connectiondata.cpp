#include "connectiondata.h"

#include "communication/connectionxml.h"
#include "model/domvalue.h"

using namespace ConnectionXml;

// Texts lose the characters no XML document can hold (a read file may have carried them as
// character references), so what is written always reads back.
QDomElement ConnectionData::Write(QDomDocument document) const
{
    QDomElement element = document.createElement(QStringLiteral("Network"));
    element.setAttribute(QStringLiteral("address"), AddressText(address));
    // Stored as a signed 16-bit number: ports above 32767 come out negative.
    element.setAttribute(QStringLiteral("port"), static_cast<int>(static_cast<qint16>(port)));
    DomValue::SetText(element, QStringLiteral("mac"), mac);
    element.setAttribute(QStringLiteral("mask"), AddressText(mask));
    element.setAttribute(QStringLiteral("gateway"), AddressText(gateway));
    element.setAttribute(QStringLiteral("interface"), interface);
    DomValue::SetText(element, QStringLiteral("comName"), comName);
    element.setAttribute(QStringLiteral("comBaudrate"), comBaudrate);
    element.appendChild(card.Write(document));
    return element;
}

bool ConnectionData::Read(const QDomElement &parent)
{
    const QDomElement element = parent.firstChildElement(QStringLiteral("Network"));
    if (element.isNull())
        return false;
    address = Address(element, QStringLiteral("address"));
    bool ok = false;
    const qint16 signedPort = element.attribute(QStringLiteral("port")).toShort(&ok);
    port = ok ? static_cast<quint16>(signedPort) : 0;
    mac = element.attribute(QStringLiteral("mac"));
    mask = Address(element, QStringLiteral("mask"));
    gateway = Address(element, QStringLiteral("gateway"));
    interface = DomValue::Number(element, QStringLiteral("interface"));
    comName = element.attribute(QStringLiteral("comName"));
    if (element.hasAttribute(QStringLiteral("comBaudrate")))
        comBaudrate = DomValue::Number(element, QStringLiteral("comBaudrate"));
    card.Read(element);
    return true;
}
