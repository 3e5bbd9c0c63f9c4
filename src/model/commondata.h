#pragma once

#include <tuple>

#include <QString>

#include "model/devicetype.h"

class QDomDocument;
class QDomElement;

// General settings of a profile and the head of the indicator's frame.
struct CommonData
{
    // Takes the advertising text in the interface language of this moment.
    CommonData();

    // Characters of the advertising text the display holds, two bytes each in its image.
    static constexpr int UserTextCapacity = 150;
    // An automatic brightness is stored in one byte with the manual one, as the profile plus 50.
    static constexpr int AutoBrightnessBase = 50;

    qint8 profileIndex = -1;            // built-in profile this one is based on; -1 none
    int deviceType = DeviceType::Unset; // a DeviceType::Class
    QString name;
    bool trafficLights = false;
    quint8 brightness = 10; // manual, in steps of 10 %
    quint8 brightnessProfile = 2;
    bool brightnessAuto = true;
    QString userText;        // advertising text
    quint8 userTextFont = 1; // 1 bold, 0 normal
    quint8 userTextSpeed = 12;
    quint8 length = 20; // frame length
    quint8 startByteLength = 1;
    quint8 startBytes0 = 0;
    quint8 startBytes1 = 0;
    quint8 necessaryByteLength = 0;
    quint8 necessaryBytes0 = 0;
    quint8 necessaryBytes1 = 0;
    quint8 necessaryBytesPosition0 = 1;
    quint8 necessaryBytesPosition1 = 2;
    bool zeroKeepZeros = false;

    bool operator==(const CommonData &other) const;
    bool operator!=(const CommonData &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document) const;
    void Read(const QDomElement &parent);
    // The element of a based-on profile: "zeroKeepZeros", and the device type with its
    // traffic-light flag once one is chosen; the short reader sets nothing else, and the device
    // type only where the element holds one.
    QDomElement WriteShort(QDomDocument document) const;
    void ReadShort(const QDomElement &parent);

private:
    auto tie() const
    {
        return std::tie(profileIndex, deviceType, name, trafficLights, brightness,
                        brightnessProfile, brightnessAuto, userText, userTextFont, userTextSpeed,
                        length, startByteLength, startBytes0, startBytes1, necessaryByteLength,
                        necessaryBytes0, necessaryBytes1, necessaryBytesPosition0,
                        necessaryBytesPosition1, zeroKeepZeros);
    }
};

inline bool CommonData::operator==(const CommonData &other) const
{
    return tie() == other.tie();
}
