#pragma once

#include "editor/editorvalues.h"
#include "model/protocol.h"

// An own profile with every optional part on: the editor's data list then has 19 rows.
inline Protocol EveryPartOn()
{
    Protocol profile = NewOwnProfile(0, false);
    profile.SetValue(1, FieldRequiredByteLength);
    for (int m : {MarkerNegative, MarkerMotion, MarkerOverload, MarkerUnderload, MarkerError,
                  MarkerFault, MarkerNotReady})
        profile.SetValue(1, FieldMarkerType, m);
    profile.SetValue(FontData::FromFrame, FieldFontType);
    profile.SetValue(1, FieldUnits);
    profile.SetValue(ResultData::FormatWithMultiplier, FieldResultFormat);
    profile.SetValue(1, FieldBidirectionalType);
    return profile;
}
