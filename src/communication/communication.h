#pragma once

#include <QObject>
#include <QVector>

#include "communication/senderpool.h"

class DataSender;
class Device;
class Protocol;

// The display link's entry points. Each checks its arguments, queues a sender for the
// device's connections and returns it at once; bad arguments throw GeneralException and
// queue nothing. All run on the GUI thread.
class Communication : public QObject
{
    Q_OBJECT

public:
    static Communication *Instance();

    static DataSender *SendFactorySettings(Device *device);
    static DataSender *ShowFirmware(Device *device);
    static DataSender *ShowParameters(Device *device);
    static DataSender *SendProtocolRegular(Device *device, int profileNumber);
    static DataSender *SendNetworkSettings(Device *device, const QVector<int> &ip,
                                           const QVector<int> &mask, quint16 port);
    static DataSender *SendProtocol(Device *device, const Protocol &protocol);

    SenderPool *Pool();

private:
    Communication();

    static void CheckDevice(const Device *device);
    static DataSender *Queue(DataSender *sender);

    SenderPool m_pool;
};
