/*
 * Turns each request into a sender and hands it to one shared pool. An entry point first checks
 * its arguments, then copies the connections out of the device, creates the matching sender and
 * passes it to Queue, which adds it to the pool and returns the same pointer. The checks come
 * first, so when one throws no sender exists yet that would have to be freed.
 */
#include "communication/communication.h"

#include "communication/device.h"
#include "communication/factoryconfigsender.h"
#include "communication/firmwarechecker.h"
#include "communication/generalexception.h"
#include "communication/networksender.h"
#include "communication/protocolregularsender.h"
#include "communication/protocolsender.h"
#include "communication/sendershowparameters.h"

namespace {
constexpr int AddressItems = 4;
} // namespace

Communication::Communication() = default;

Communication *Communication::Instance()
{
    // Built on the first call and kept until the program exits.
    static Communication instance;
    return &instance;
}

SenderPool *Communication::Pool()
{
    return &m_pool;
}

void Communication::CheckDevice(const Device *device)
{
    if (!device)
        throw GeneralException(tr("Invalid device selected"));
}

DataSender *Communication::Queue(DataSender *sender)
{
    // The pool owns the sender from here on; the returned pointer is valid only until the pool
    // releases it.
    Instance()->m_pool.Add(sender);
    return sender;
}

DataSender *Communication::SendFactorySettings(Device *device)
{
    CheckDevice(device);
    return Queue(new FactoryConfigSender(device->GetConnections()));
}

DataSender *Communication::ShowFirmware(Device *device)
{
    CheckDevice(device);
    return Queue(new FirmwareChecker(device->GetConnections()));
}

DataSender *Communication::ShowParameters(Device *device)
{
    CheckDevice(device);
    return Queue(new SenderShowParameters(device->GetConnections()));
}

DataSender *Communication::SendProtocolRegular(Device *device, int profileNumber)
{
    CheckDevice(device);
    return Queue(new ProtocolRegularSender(device->GetConnections(), profileNumber));
}

DataSender *Communication::SendNetworkSettings(Device *device, const QVector<int> &ip,
                                               const QVector<int> &mask, quint16 port)
{
    CheckDevice(device);
    // CommandSetNetwork writes exactly four bytes per address: it would pad a shorter vector with
    // zeros and ignore further items.
    if (ip.size() != AddressItems)
        throw GeneralException(tr("Invalid IP"));
    if (mask.size() != AddressItems)
        throw GeneralException(tr("Invalid mask"));
    return Queue(new NetworkSender(device->GetConnections(), ip, mask, port));
}

DataSender *Communication::SendProtocol(Device *device, const Protocol &protocol)
{
    CheckDevice(device);
    return Queue(new ProtocolSender(device->GetConnections(), protocol));
}
