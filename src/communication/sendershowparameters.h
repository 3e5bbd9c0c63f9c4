#pragma once

#include "communication/simplesender.h"

// Makes every connected display show the profile it runs.
class SenderShowParameters : public SimpleSender
{
public:
    explicit SenderShowParameters(const QList<ConnectionData> &connections,
                                  QObject *parent = nullptr);
};
