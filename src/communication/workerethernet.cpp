#include "communication/workerethernet.h"

WorkerEthernet::WorkerEthernet(const QHostAddress &address, quint16 port, const QByteArray &data,
                               QObject *parent)
    : Worker(data, parent)
    , m_address(address)
    , m_port(port)
{}

void WorkerEthernet::SetLocal(const QHostAddress &local)
{
    m_local = local;
}
