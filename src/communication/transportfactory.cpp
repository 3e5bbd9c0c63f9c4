#include "communication/transportfactory.h"

#include "communication/command.h"
#include "communication/connectiondata.h"
#include "communication/networkparameters.h"
#include "communication/serialparameters.h"
#include "communication/workerserialport.h"
#include "communication/workertcp.h"
#include "communication/workerthread.h"

std::unique_ptr<InterfaceParameters> CreateParameters(const ConnectionData &connection)
{
    switch (connection.interface) {
    case ConnectionData::Lan: {
        // The "Default" card has no address of its own: let the system choose.
        const QHostAddress local = connection.card.IsDefault() ? QHostAddress(QHostAddress::AnyIPv4)
                                                               : connection.card.ip;
        return std::make_unique<NetworkParameters>(connection.address, connection.port, local);
    }
    case ConnectionData::Serial:
        return std::make_unique<SerialParameters>(connection.comName, connection.comBaudrate);
    default:
        return nullptr;
    }
}

std::unique_ptr<Worker> CreateWorker(Command *command, const InterfaceParameters &parameters)
{
    const QByteArray frame = command->GetData();
    if (parameters.type == InterfaceParameters::Serial) {
        const auto &serial = static_cast<const SerialParameters &>(parameters);
        auto worker = std::make_unique<WorkerSerialPort>(frame);
        worker->SetPort(serial.portName, serial.baudRate);
        worker->SetResponseLength(0);
        return worker;
    }
    if (parameters.type == InterfaceParameters::Network) {
        const auto &network = static_cast<const NetworkParameters &>(parameters);
        auto worker = std::make_unique<WorkerTcp>(network.address, network.port, frame);
        worker->SetResponseLength(command->GetResponseLength());
        worker->SetLocal(network.local);
        return worker;
    }
    return nullptr;
}

WorkerThread *CreateWorkerThread(Command *command, std::unique_ptr<InterfaceParameters> parameters)
{
    if (!command || !parameters)
        return nullptr;
    std::unique_ptr<Worker> worker = CreateWorker(command, *parameters);
    if (!worker)
        return nullptr;
    return new WorkerThread(worker.release());
}
