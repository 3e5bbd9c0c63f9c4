#pragma once

#include <QList>

#include "model/marker.h"

class Protocol;

// The rules of a profile's marker set: which parts of the frame a device class allows, which
// of them are optional, the field that switches each one on, which ones a profile has and
// which ones the user may still add. The editor keeps the list and its rows; the rules are
// here.

// The field that switches an optional marker on, and the value that adding writes. Removing
// always writes 0.
struct EnablingField
{
    int field;
    int presentValue; // -1: present when not 0
    int addValue;

    // A choice (the result format, the font, the units) means something in each of its
    // values; a count or a kind whose 0 is "absent" says nothing more while off.
    bool IsChoice() const { return presentValue >= 0; }
};

EnablingField enablingField(int kind);

// The optional kind that a write of field on marker m switches on or off: m itself for its
// kind field, the kind that has field as its own enabling field, else MarkerNone.
int switchedKind(int field, int m);

// Every kind of the frame but the start bytes and the result bytes, which a profile always
// has.
bool isOptionalKind(int kind);

// Device class 0 allows every kind but Gross/Net, class 1 every kind but fault and not ready,
// a traffic-light unit (class 2) only the start bytes, the required bytes and the traffic
// lights; the traffic lights need the display's traffic-light flag in every class, and an
// unset class (-1) allows nothing.
bool isMarkerAllowed(int deviceClass, bool trafficLights, int kind);

// Whether value, written into the kind's enabling field, switches the kind on.
bool isPresentValue(int kind, int value);

// Whether the enabling field of the optional kind switches it on in the profile.
bool isMarkerPresent(const Protocol &profile, int kind);

// The optional kinds that the profile allows and switches on, in ascending order.
QList<Marker> presentMarkers(const Protocol &profile);

// The markers ordered by translated name in UTF-16 code-unit order; of markers with equal
// names the later one stays.
QList<Marker> sortMarkersByName(QList<Marker> list);

// All kinds of the frame (0 to 15), ordered by name: the order in which they are offered.
QList<Marker> availableMarkers();

// The kinds the user may add to the profile, in the offered order: the allowed optional
// kinds that are not in markers.
QList<Marker> addableMarkers(const Protocol &profile, const QList<Marker> &markers);

// Whether the data list offers its add row: always for an empty list, else while some kind
// from 1 to 15 other than skippedKind (the layout's fixed row) is absent from markers and
// allowed by the profile.
bool canAddMarker(const Protocol &profile, const QList<Marker> &markers, int skippedKind);
