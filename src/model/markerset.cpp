/*
 * Decides which markers a profile may have, has, and can still get. A small table names the
 * switching field of the special kinds; enablingField and switchedKind read it in opposite
 * directions, and the presence tests build on enablingField. The list functions combine these
 * tests with the device class rules, which they reach through allowedIn.
 */
#include "markerset.h"

#include <QMap>

#include "model/devicetype.h"
#include "model/protocol.h"

namespace {

// The optional kinds switched by a field of their own; every other one by its kind field.
struct OwnEnablingField
{
    int kind;
    EnablingField enabling;
};

// Rows with -1 count any value but 0 as present and write 1 when added; the choice rows are
// present at exactly one value, which is also the one written.
const OwnEnablingField ownEnablingFields[] = {
    {MarkerRequired, {FieldRequiredByteLength, -1, 1}},
    {MarkerFont, {FieldFontType, FontData::FromFrame, FontData::FromFrame}},
    {MarkerUnits, {FieldUnits, ResultData::UnitsFromFrame, ResultData::UnitsFromFrame}},
    {MarkerDecimal,
     {FieldResultFormat, ResultData::FormatWithMultiplier, ResultData::FormatWithMultiplier}},
    {MarkerBidirectional, {FieldBidirectionalType, -1, 1}},
};

} // namespace

EnablingField enablingField(int kind)
{
    for (const OwnEnablingField &own : ownEnablingFields) {
        if (own.kind == kind)
            return own.enabling;
    }
    // Adding writes 1, which for the negative marker means a sign inside the result bytes
    // (InResultArea).
    return {FieldMarkerType, -1, MarkerData::ByteMarker};
}

int switchedKind(int field, int m)
{
    // Many markers share the kind field, so only m tells which one is meant. A field from the
    // table belongs to one kind, and m is ignored for it.
    if (field == FieldMarkerType)
        return isOptionalKind(m) ? m : int(MarkerNone);
    for (const OwnEnablingField &own : ownEnablingFields) {
        if (own.enabling.field == field)
            return own.kind;
    }
    return MarkerNone;
}

bool isOptionalKind(int kind)
{
    return kind >= MarkerStart && kind <= MarkerBidirectional && kind != MarkerStart
           && kind != MarkerResult;
}

bool isMarkerAllowed(int deviceClass, bool trafficLights, int kind)
{
    // The two display classes only rule out kinds and then leave the switch for the flag test at
    // the end, while the traffic-light unit lists what it allows and returns at once.
    switch (deviceClass) {
    case DeviceType::WeightDisplay:
        if (kind == MarkerGrossNet)
            return false;
        break;
    case DeviceType::GrossNetDisplay:
        if (kind == MarkerFault || kind == MarkerNotReady)
            return false;
        break;
    case DeviceType::TrafficLightUnit:
        return kind == MarkerStart || kind == MarkerRequired
               || (kind == MarkerTrafficLights && trafficLights);
    default:
        return false;
    }
    return kind != MarkerTrafficLights || trafficLights;
}

namespace {

bool allowedIn(const Protocol &profile, int kind)
{
    return isMarkerAllowed(profile.commonData.deviceType, profile.commonData.trafficLights, kind);
}

} // namespace

bool isPresentValue(int kind, int value)
{
    const int present = enablingField(kind).presentValue;
    // A required length of 2 counts as present because its row has -1. A result format must equal
    // FormatWithMultiplier, since another non-zero format does not switch the decimal marker on.
    return present < 0 ? value != 0 : value == present;
}

bool isMarkerPresent(const Protocol &profile, int kind)
{
    return isPresentValue(kind, profile.GetValue(enablingField(kind).field, kind, 0).toInt());
}

QList<Marker> presentMarkers(const Protocol &profile)
{
    QList<Marker> list;
    for (int kind = MarkerRequired; kind <= MarkerBidirectional; ++kind) {
        // isOptionalKind drops the result bytes, which lie inside the loop's range.
        if (isOptionalKind(kind) && allowedIn(profile, kind) && isMarkerPresent(profile, kind))
            list.append(static_cast<Marker>(kind));
    }
    return list;
}

QList<Marker> sortMarkersByName(QList<Marker> list)
{
    // The map sorts while it is filled and overwrites on an equal key. A translation that gives
    // two kinds the same name therefore shortens the list, and addableMarkers no longer offers the
    // lost kind.
    QMap<QString, Marker> byName;
    for (Marker m : list)
        byName.insert(Protocol::ItemName(m), m);
    return byName.values();
}

QList<Marker> availableMarkers()
{
    QList<Marker> all;
    for (int kind = MarkerStart; kind <= MarkerBidirectional; ++kind)
        all.append(static_cast<Marker>(kind));
    return sortMarkersByName(all);
}

QList<Marker> addableMarkers(const Protocol &profile, const QList<Marker> &markers)
{
    QList<Marker> addable;
    const QList<Marker> available = availableMarkers();
    for (Marker kind : available) {
        if (!markers.contains(kind) && isOptionalKind(kind) && allowedIn(profile, kind))
            addable.append(kind);
    }
    return addable;
}

bool canAddMarker(const Protocol &profile, const QList<Marker> &markers, int skippedKind)
{
    if (markers.isEmpty())
        return true;
    for (int kind = MarkerRequired; kind <= MarkerBidirectional; ++kind) {
        // Unlike addableMarkers, this does not ask isOptionalKind: the result bytes count as a
        // missing kind too, unless they are in markers or passed as skippedKind.
        if (kind != skippedKind && !markers.contains(static_cast<Marker>(kind))
            && allowedIn(profile, kind))
            return true;
    }
    return false;
}
