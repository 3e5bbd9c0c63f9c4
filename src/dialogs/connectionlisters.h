#pragma once

#include <functional>

#include <QList>
#include <QStringList>

#include "communication/networkcarddata.h"
#include "communication/serialportlist.h"
#include "communication/serialportscanner.h"

// Where the send dialog's lists of network cards and serial ports come from: the system's
// by default. Tests hand in made-up lists, so that no real serial device is opened.
struct ConnectionListers
{
    std::function<QList<NetworkCardData>()> cards;
    // A list of ports known at once, taken as it stands; used when no probing is given.
    std::function<SerialPortScan()> ports;
    // The ports found by opening each one, off the GUI thread.
    SerialPortProbing probing = {};

    static ConnectionListers System();
};
