#include "editorvalues.h"

#include <QStringList>

#include "model/devicetype.h"
#include "platform/localcodec.h"

namespace {

constexpr int FastestCode = 10; // 230400 baud
constexpr int SlowRates = 3;    // 300, 600 and 1200 baud lead the list

} // namespace

Protocol NewOwnProfile(int deviceClass, bool trafficLights)
{
    Protocol profile(deviceClass, trafficLights);
    // The gap spin box offers 1 to 2, the decimal bit field 2 to 3 bits.
    profile.fontData.charGap = 1;
    profile.resultData.multiplierLength = 2;
    // The copy range of a special command starts at the first character.
    for (SpecData *command : {&profile.maxWeightSpec, &profile.minWeightSpec, &profile.errorSpec,
                              &profile.faultSpec, &profile.notreadySpec}) {
        command->X = 1;
        command->Y = 1;
    }
    // Gross/Net shows the net state as the opposite of the gross one.
    if (deviceClass == DeviceType::GrossNetDisplay)
        profile.notready.ActiveState = !profile.fault.ActiveState;
    return profile;
}

int BaudRateIndex(int code)
{
    return code > FastestCode ? code - (FastestCode + 1) : code + SlowRates;
}

int BaudRateCode(int index)
{
    return index < SlowRates ? index + FastestCode + 1 : index - SlowRates;
}

int KindIndex(int kind)
{
    return kind - MarkerData::ByteMarker;
}

int KindCode(int index)
{
    return index + MarkerData::ByteMarker;
}

int UnitIndex(int code)
{
    if (code == ResultData::UnitsFromFrame)
        return UnitIndexFromFrame;
    return code > ResultData::UnitsFromFrame ? code - 1 : code;
}

int UnitCode(int index)
{
    if (index == UnitIndexFromFrame)
        return ResultData::UnitsFromFrame;
    return index > 0 ? index + 1 : index;
}

QList<bool> IgnoredFlags(const QVariant &stored)
{
    QList<bool> flags;
    const QVariantList list = stored.toList();
    for (const QVariant &flag : list)
        flags.append(flag.toBool());
    return flags;
}

QVariant IgnoredValue(const QList<bool> &flags)
{
    QVariantList list;
    list.reserve(flags.size());
    for (bool flag : flags)
        list.append(flag);
    return list;
}

QString ByteText(const QByteArray &bytes)
{
    // The texts are stored in the single-byte local code page; Latin-1 would turn a
    // Polish letter into another character.
    QByteArray kept;
    for (char byte : bytes) {
        if (byte != 0)
            kept.append(byte);
    }
    return Platform::decodeLocal(kept);
}

QString AddressText(const QByteArray &bytes)
{
    QStringList parts;
    for (char byte : bytes)
        parts.append(QString::number(uchar(byte)));
    return parts.join(QLatin1Char('.'));
}
