/*
 * Wraps the profile number in a single command, so every connection in the list gets the same
 * number.
 */
#include "communication/protocolregularsender.h"

#include "communication/commandsetprotocolregular.h"

ProtocolRegularSender::ProtocolRegularSender(const QList<ConnectionData> &connections,
                                             int profileNumber, QObject *parent)
    : SimpleSender(connections, parent)
{
    SetCommand(std::make_unique<CommandSetProtocolRegular>(profileNumber));
}
