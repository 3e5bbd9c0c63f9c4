#pragma once

#include <QList>
#include <QVariant>

#include "model/protocol.h"

// Conversions between the stored values of a profile and what the editor's widgets show, shared
// by the page loaders, the edit handlers and the display after undo and redo.

// A new own profile of the device class: the defaults of a profile record, with every value
// that an editor widget cannot show replaced by the one it shows.
Protocol NewOwnProfile(int deviceClass, bool trafficLights);

// Baud-rate codes 0 to 10 are 2400 to 230400 baud, 11 to 13 the slow rates 300 to 1200, while
// the list of the form runs from 300 upwards.
int BaudRateIndex(int code);
int BaudRateCode(int index);

// The kind lists start with the first kind (a marker's byte marker, the first bidirectional
// type): the stored kinds count from 1, as 0 is absent or off.
int KindIndex(int kind);
int KindCode(int index);

// Unit code 1 is "taken from the frame", the last item of the list; 2 to 6 the fixed units.
int UnitIndex(int code);
int UnitCode(int index);

// The result's ignored-byte flags: a list of booleans in the profile, a QList<bool> in the picker.
QList<bool> IgnoredFlags(const QVariant &stored);
QVariant IgnoredValue(const QList<bool> &flags);

// Shown texts of stored bytes: each byte that is not 0, read in the local code page that the
// texts are written in.
QString ByteText(const QByteArray &bytes);
// Each byte as an unsigned decimal number, joined by ".".
QString AddressText(const QByteArray &bytes);

constexpr int UnitIndexFromFrame = 6;
// The manual brightness is stored in steps of 1 to 10 and shown in percent.
constexpr int BrightnessScale = 10;
constexpr int SpecialCommandCopy = 2;
constexpr int ResultFormatDecimal = 1;
constexpr int DryContactNothing = 0;
constexpr int DryContactCharacters = 2;
