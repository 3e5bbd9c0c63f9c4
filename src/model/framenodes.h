#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QVector>

#include "model/framenode.h"
#include "model/marker.h"

class Protocol;

// The boxes of the frame view, built whole from a profile's byte layout and its marker set.
// Byte values are written by the caller's number format; bit positions and the decimal bits
// are always decimal.

// A byte value in the number format of the user's choice.
using NumberText = std::function<QString(int value)>;

// Fields that place, size or caption a node of the frame view.
bool isNodeField(int field);

// Field (index 0) of marker m in the number format, upper case.
QString nodeNumber(const Protocol &profile, int field, int m, const NumberText &number);

// The captions of one node of kind m. The length matters only for the start bytes, the index
// only for the required bytes (0 the first, any other the second).
QVector<QString> nodeTexts(const Protocol &profile, int m, int length, int index,
                           const NumberText &number);

// One node for each part of the frame that the profile locates, in ascending order of kind:
// the start and result bytes always, the optional kinds while markers holds them, and only
// the kinds the profile allows. The lanes are left to the frame view.
QVector<FrameNode> frameNodes(const Protocol &profile, const QList<Marker> &markers,
                              const NumberText &number);
