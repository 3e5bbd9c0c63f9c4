/*
 * Pairs the connections with a factory-settings command, whose ownership moves to the base class.
 */
#include "communication/factoryconfigsender.h"

#include "communication/commandfactorysettings.h"

FactoryConfigSender::FactoryConfigSender(const QList<ConnectionData> &connections, QObject *parent)
    : SimpleSender(connections, parent)
{
    SetCommand(std::make_unique<CommandFactorySettings>());
}
