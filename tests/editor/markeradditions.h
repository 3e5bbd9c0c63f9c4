#pragma once

#include "model/marker.h"
#include "model/protocolfield.h"

// The field that switches an optional marker on and the value the add row writes, written out
// here rather than taken from the model's own table, so a change there shows.
struct Addition
{
    int marker;
    int field;
    int value;
};

inline const Addition additions[] = {
    {MarkerRequired, FieldRequiredByteLength, 1},
    {MarkerNegative, FieldMarkerType, 1},
    {MarkerFont, FieldFontType, 5},
    {MarkerMotion, FieldMarkerType, 1},
    {MarkerOverload, FieldMarkerType, 1},
    {MarkerUnderload, FieldMarkerType, 1},
    {MarkerError, FieldMarkerType, 1},
    {MarkerGrossNet, FieldMarkerType, 1},
    {MarkerFault, FieldMarkerType, 1},
    {MarkerNotReady, FieldMarkerType, 1},
    {MarkerUnits, FieldUnits, 1},
    {MarkerDecimal, FieldResultFormat, 2},
    {MarkerBidirectional, FieldBidirectionalType, 1},
};
