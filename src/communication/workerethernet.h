#pragma once

#include <QHostAddress>

#include "communication/worker.h"

// A worker that reaches its display over the network, sending from a chosen local address.
class WorkerEthernet : public Worker
{
public:
    WorkerEthernet(const QHostAddress &address, quint16 port, const QByteArray &data,
                   QObject *parent = nullptr);

    void SetLocal(const QHostAddress &local);

protected:
    virtual void Bind() = 0;

    QHostAddress m_address;
    quint16 m_port;
    QHostAddress m_local;
};
