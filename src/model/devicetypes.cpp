#include "devicetypes.h"

const QVector<DeviceType> &DeviceTypes::Instance()
{
    // Thread-safe one-time build: loaders on the pool and dialogs on the GUI thread share it.
    static const QVector<DeviceType> types = BuildDeviceTypes();
    return types;
}

DeviceType DeviceTypes::At(int row)
{
    const QVector<DeviceType> &types = Instance();
    return row >= 0 && row < types.size() ? types.at(row) : DeviceType();
}

QVector<DeviceType> DeviceTypes::BuildDeviceTypes()
{
    return {
        {QStringLiteral("LD-1 SMALL"), 0, false},
        {QStringLiteral("LD-1 MEDIUM"), 0, false},
        {QStringLiteral("LD-2 LARGE"), 0, false},
        {QStringLiteral("LD-2 LARGE STEEL"), 0, false},
        {QStringLiteral("SB-300"), 1, false},
        {QStringLiteral("SB-300TL"), 1, true},
        {QStringLiteral("SG-20 TRAFFIC LIGHTS"), 2, true},
    };
}
