#pragma once

#include "communication/simplesender.h"

// Selects one of the displays' own built-in profiles (1 to 52).
class ProtocolRegularSender : public SimpleSender
{
public:
    ProtocolRegularSender(const QList<ConnectionData> &connections, int profileNumber,
                          QObject *parent = nullptr);
};
