#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QHostAddress>
#include <QString>

// A local network card to send from; the null address stands for "Default" (the system picks).
class NetworkCardData
{
public:
    bool IsDefault() const { return ip.isNull(); }

    QDomElement Write(QDomDocument document) const;
    // Reads the first "NetworkCardData" child of parent; false, unchanged, when there is none.
    bool Read(const QDomElement &parent);

    QString name;
    QHostAddress ip;
    QHostAddress netmask;
    QHostAddress subnet;
    QString mac;
};
