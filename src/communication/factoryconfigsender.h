#pragma once

#include "communication/simplesender.h"

// Restores the factory settings of every connected display.
class FactoryConfigSender : public SimpleSender
{
public:
    explicit FactoryConfigSender(const QList<ConnectionData> &connections,
                                 QObject *parent = nullptr);
};
