/*
 * Answers questions about one part of a protocol frame, given its marker number: what it is
 * called, whether the device can have it, whether the profile uses it and how many bytes it takes.
 * Names come from fixed tables, while the other answers depend on the record's current settings.
 * Validate asks whether a part is allowed and enabled before it uses the size.
 */
#include "protocol.h"

#include <QCoreApplication>

#include "model/markerset.h"

namespace {

// Item names of the frame parts, indexed by Marker 0 to 15.
const char *const PartNames[] = {
    QT_TRANSLATE_NOOP("QObject", "Start bytes"),
    QT_TRANSLATE_NOOP("QObject", "Required bytes"),
    QT_TRANSLATE_NOOP("QObject", "Result bytes"),
    QT_TRANSLATE_NOOP("QObject", "Negative result byte"),
    QT_TRANSLATE_NOOP("QObject", "Font bytes"),
    QT_TRANSLATE_NOOP("QObject", "Motion bytes"),
    QT_TRANSLATE_NOOP("QObject", "Overload bytes"),
    QT_TRANSLATE_NOOP("QObject", "Underload bytes"),
    QT_TRANSLATE_NOOP("QObject", "Error bytes"),
    QT_TRANSLATE_NOOP("QObject", "Gross/Net bytes"),
    QT_TRANSLATE_NOOP("QObject", "Fault bytes"),
    QT_TRANSLATE_NOOP("QObject", "Not ready bytes"),
    QT_TRANSLATE_NOOP("QObject", "Units bytes"),
    QT_TRANSLATE_NOOP("QObject", "Decimal bytes"),
    QT_TRANSLATE_NOOP("QObject", "Traffic lights bytes"),
    QT_TRANSLATE_NOOP("QObject", "Bidirectional protocol"),
};

// Item names of the general pages, indexed from MarkerProtocolData.
const char *const PageNames[] = {
    QT_TRANSLATE_NOOP("QObject", "Protocol data"),
    QT_TRANSLATE_NOOP("QObject", "Display settings"),
    QT_TRANSLATE_NOOP("QObject", "Advertising text"),
    QT_TRANSLATE_NOOP("QObject", "No communication"),
    QT_TRANSLATE_NOOP("QObject", "Result zero"),
    QT_TRANSLATE_NOOP("QObject", "Other settings"),
};

const char UnknownName[] = QT_TRANSLATE_NOOP("QObject", "Unknown");

// N is deduced from the table, so a table can grow without a second change here. An index below 0
// or past the end gives null instead of a read outside the array.
template<std::size_t N>
const char *lookup(const char *const (&names)[N], int index)
{
    return index >= 0 && index < int(N) ? names[index] : nullptr;
}

// The range check relies on the order of the marker values: one added between MarkerMotion and
// MarkerNotReady would count as a status marker too.
bool isStatusMarker(int marker)
{
    return marker == MarkerNegative || (marker >= MarkerMotion && marker <= MarkerNotReady)
           || marker == MarkerTrafficLights;
}

} // namespace

QString Protocol::ItemName(int marker)
{
    const char *name = lookup(PartNames, marker);
    // A number that falls in neither table ends as "Unknown"; MarkerProtocolData + 2 gives
    // "Advertising text".
    if (!name && marker >= MarkerProtocolData)
        name = lookup(PageNames, marker - MarkerProtocolData);
    // The tables hold source strings only, so the translation is looked up on each call, under the
    // same context that QT_TRANSLATE_NOOP names.
    return QCoreApplication::translate("QObject", name ? name : UnknownName);
}

bool Protocol::IsMarkerAllowed(int marker) const
{
    return isMarkerAllowed(commonData.deviceType, commonData.trafficLights, marker);
}

bool Protocol::IsMarkerEnabled(int marker) const
{
    if (isStatusMarker(marker))
        return GetValue(FieldMarkerType, marker).toInt() != MarkerData::Absent;

    switch (marker) {
    case MarkerRequired:
        return GetValue(FieldRequiredByteLength).toInt() != 0;
    case MarkerFont:
        return GetValue(FieldFontType).toInt() == FontData::FromFrame;
    case MarkerUnits:
        return GetValue(FieldUnits).toInt() == ResultData::UnitsFromFrame;
    case MarkerDecimal:
        return GetValue(FieldResultFormat).toInt() == ResultData::FormatWithMultiplier;
    // Parts with no setting that turns them off, such as the start and result bytes, count as
    // present.
    default:
        return true;
    }
}

int Protocol::MarkerByteCount(int marker) const
{
    switch (marker) {
    case MarkerStart:
        return GetValue(FieldStartByteLength).toInt();
    case MarkerResult:
        return GetValue(FieldResultLength, MarkerResult).toInt();
    case MarkerUnits:
        return GetValue(FieldUnitCharLength).toInt();
    default:
        break;
    }
    // A dual-byte marker takes two bytes; an alternative marker's bytes share one position.
    if (marker >= MarkerMotion && marker <= MarkerNotReady)
        return GetValue(FieldMarkerType, marker).toInt() == MarkerData::DualByteMarker ? 2 : 1;
    // Required bytes end here too: Validate takes them one at a time, each as a single byte.
    return 1;
}
