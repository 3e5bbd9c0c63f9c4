#pragma once

#include <QVector>

#include "model/devicetype.h"

// The display models a profile can be made for. Built once, read-only afterwards.
class DeviceTypes
{
public:
    static const QVector<DeviceType> &Instance();
    // The empty entry {"", -1, false} for a row outside the catalogue.
    static DeviceType At(int row);

private:
    static QVector<DeviceType> BuildDeviceTypes();
};
