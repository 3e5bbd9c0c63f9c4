#pragma once

#include "communication/simplesender.h"

// Makes every connected display show its firmware.
class FirmwareChecker : public SimpleSender
{
public:
    explicit FirmwareChecker(const QList<ConnectionData> &connections, QObject *parent = nullptr);
};
