#pragma once

#include "communication/simplesender.h"

class Protocol;

// Loads a profile into every connected display.
class ProtocolSender : public SimpleSender
{
public:
    ProtocolSender(const QList<ConnectionData> &connections, const Protocol &profile,
                   QObject *parent = nullptr);
};
