#pragma once

#include <tuple>

#include <QString>

// A display model: the device class and traffic-light flag a new profile is made with.
struct DeviceType
{
    QString name;
    int deviceClass = -1;        // 0 weight display, 1 with Gross/Net, 2 traffic-light unit
    bool trafficLights = false;

    bool operator==(const DeviceType &other) const
    {
        return std::tie(name, deviceClass, trafficLights)
               == std::tie(other.name, other.deviceClass, other.trafficLights);
    }
    bool operator!=(const DeviceType &other) const { return !(*this == other); }
};
