/*
 * Hands the base class the connections together with a newly made CommandShowFirmware.
 */
#include "communication/firmwarechecker.h"

#include "communication/commandshowfirmware.h"

FirmwareChecker::FirmwareChecker(const QList<ConnectionData> &connections, QObject *parent)
    : SimpleSender(connections, parent)
{
    SetCommand(std::make_unique<CommandShowFirmware>());
}
