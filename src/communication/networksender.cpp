/*
 * Wraps the new address, mask and port in a command, while the connections tell where the displays
 * are reached now.
 */
#include "communication/networksender.h"

#include "communication/commandsetnetwork.h"

NetworkSender::NetworkSender(const QList<ConnectionData> &connections, const QVector<int> &ip,
                             const QVector<int> &mask, quint16 port, QObject *parent)
    : SimpleSender(connections, parent)
{
    SetCommand(std::make_unique<CommandSetNetwork>(ip, mask, port));
}
