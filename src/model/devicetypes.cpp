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
        {QStringLiteral("LD-1 SMALL"), DeviceType::WeightDisplay, false},
        {QStringLiteral("LD-1 MEDIUM"), DeviceType::WeightDisplay, false},
        {QStringLiteral("LD-2 LARGE"), DeviceType::WeightDisplay, false},
        {QStringLiteral("LD-2 LARGE STEEL"), DeviceType::WeightDisplay, false},
        {QStringLiteral("SB-300"), DeviceType::GrossNetDisplay, false},
        {QStringLiteral("SB-300TL"), DeviceType::GrossNetDisplay, true},
        {QStringLiteral("SG-20 TRAFFIC LIGHTS"), DeviceType::TrafficLightUnit, true},
    };
}
