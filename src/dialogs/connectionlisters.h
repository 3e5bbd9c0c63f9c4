#pragma once

#include <functional>

#include <QList>
#include <QStringList>

#include "communication/networkcarddata.h"
#include "communication/serialportlist.h"

// Where the send dialog's lists of network cards and serial ports come from: the system's
// by default. Tests hand in made-up lists, so that no real serial device is opened.
struct ConnectionListers
{
    std::function<QList<NetworkCardData>()> cards;
    std::function<SerialPortScan()> ports;

    static ConnectionListers System();
};
