#pragma once

#include <QHostAddress>
#include <QString>

// ParseIpv4 as an address; a null QHostAddress when the text is no address.
QHostAddress Ipv4Address(const QString &text);
