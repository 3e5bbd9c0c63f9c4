#pragma once

#include <QVector>

#include "communication/command.h"

// Sets the display's own IP address, netmask and TCP port.
class CommandSetNetwork : public Command
{
public:
    // Both vectors hold four items; the entry point refuses any other count.
    CommandSetNetwork(const QVector<int> &ip, const QVector<int> &mask, quint16 port);

protected:
    void Build() override;

private:
    QVector<int> m_ip;
    QVector<int> m_mask;
    quint16 m_port;
};
