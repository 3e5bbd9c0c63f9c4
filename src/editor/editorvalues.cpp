#include "editorvalues.h"

namespace {

constexpr int FastestCode = 10;   // 230400 baud
constexpr int SlowRates = 3;      // 300, 600 and 1200 baud lead the list
constexpr int UnitFromFrame = 1;

} // namespace

int BaudRateIndex(int code)
{
    return code > FastestCode ? code - (FastestCode + 1) : code + SlowRates;
}

int BaudRateCode(int index)
{
    return index < SlowRates ? index + FastestCode + 1 : index - SlowRates;
}

int UnitIndex(int code)
{
    if (code == UnitFromFrame)
        return UnitIndexFromFrame;
    return code > UnitFromFrame ? code - 1 : code;
}

int UnitCode(int index)
{
    if (index == UnitIndexFromFrame)
        return UnitFromFrame;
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
