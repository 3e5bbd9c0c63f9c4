#pragma once

#include <QVector>

#include "communication/simplesender.h"

// Gives the display a new IP address, netmask and port.
class NetworkSender : public SimpleSender
{
public:
    NetworkSender(const QList<ConnectionData> &connections, const QVector<int> &ip,
                  const QVector<int> &mask, quint16 port, QObject *parent = nullptr);
};
