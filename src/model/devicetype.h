#pragma once

#include <tuple>

#include <QString>

// A display model: the device class and traffic-light flag a new profile is made with.
struct DeviceType
{
    // Device classes as profiles and the display image store them.
    enum Class : int {
        Unset = -1,
        WeightDisplay = 0,   // without Gross/Net
        GrossNetDisplay = 1, // with Gross/Net in place of fault and not ready
        TrafficLightUnit = 2
    };

    QString name;
    int deviceClass = Unset;
    bool trafficLights = false;

    bool operator==(const DeviceType &other) const
    {
        return std::tie(name, deviceClass, trafficLights)
               == std::tie(other.name, other.deviceClass, other.trafficLights);
    }
    bool operator!=(const DeviceType &other) const { return !(*this == other); }
};
