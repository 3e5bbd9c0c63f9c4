/*
 * Copies the profile into a CommandSetProtocol, so the caller's object need not outlive the
 * constructor call.
 */
#include "communication/protocolsender.h"

#include "communication/commandsetprotocol.h"

ProtocolSender::ProtocolSender(const QList<ConnectionData> &connections, const Protocol &profile,
                               QObject *parent)
    : SimpleSender(connections, parent)
{
    SetCommand(std::make_unique<CommandSetProtocol>(profile));
}
