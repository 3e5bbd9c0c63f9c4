#include "communication/sendershowparameters.h"

#include "communication/commandshowparameters.h"

SenderShowParameters::SenderShowParameters(const QList<ConnectionData> &connections,
                                           QObject *parent)
    : SimpleSender(connections, parent)
{
    SetCommand(std::make_unique<CommandShowParameters>());
}
