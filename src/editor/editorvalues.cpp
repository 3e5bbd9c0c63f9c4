#include "editorvalues.h"

#include "platform/localcodec.h"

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

QString StatusTextToZero(const QByteArray &bytes)
{
    const int end = bytes.indexOf('\0');
    return Platform::decodeLocal(end < 0 ? bytes : bytes.left(end));
}
