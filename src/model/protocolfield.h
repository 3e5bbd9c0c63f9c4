#pragma once

// Ids by which Protocol::GetValue and Protocol::SetValue address one field of a profile.
// The numbers are stored in undo commands, so they never change.
enum ProtocolField {
    FieldLength = 0,
    FieldName = 1,
    FieldBaudrate = 2,
    FieldParity = 3,
    FieldBits = 4,
    FieldCommunicationType = 5,
    FieldPort = 6,

    // The marker's own record, chosen by the marker argument.
    FieldMarkerType = 7,
    FieldMarkerPosition = 8,
    FieldMarkerByte0 = 9,
    FieldMarkerByte1 = 10,
    FieldMarkerBitPosition = 11,
    FieldMarkerActiveState = 12,
    FieldMarkerDisplayedCharacter = 13,
    FieldMarkerText = 14,
    FieldSpecId = 15,
    FieldSpecX = 16,
    FieldSpecY = 17,

    FieldStartByteLength = 18,
    FieldStartByte0 = 19,
    FieldStartByte1 = 20,

    FieldFontBytePosition = 21,
    FieldFontCharNormal = 22,
    FieldFontCharNormal2 = 23,
    FieldFontCharBold = 24,
    FieldFontCharBold2 = 25,
    FieldFontCharBold3 = 26,

    FieldUnitPosition = 27,
    FieldUnitCharLength = 28,
    FieldUnitKg0 = 29,
    FieldUnitKg1 = 30,
    FieldUnitT0 = 31,
    FieldUnitT1 = 32,
    FieldUnitLb0 = 33,
    FieldUnitLb1 = 34,
    FieldUnitOz0 = 35,
    FieldUnitOz1 = 36,
    FieldUnitG0 = 37,
    FieldUnitG1 = 38,

    // Gross/Net lives in the fault (Gross) and not-ready (Net) records.
    FieldGrossNetPosition = 39,
    FieldGrossByte0 = 40,
    FieldGrossByte1 = 41,
    FieldNetByte0 = 42,
    FieldNetByte1 = 43,
    FieldGrossNetBitPosition = 44,
    FieldGrossNetActiveState = 45,

    FieldResultStart = 46,
    FieldResultLength = 47,
    FieldResultFormat = 48,
    FieldSeparator = 49,
    FieldSeparatorDisplayed = 50,
    FieldShowAllCharacters = 51,
    FieldShowLeadingZeroes = 52,
    FieldIgnoredBytes = 53,
    FieldMultiplierPosition = 54,
    FieldMultiplierLength = 55,
    FieldMultiplierBitPosition = 56,
    FieldMultiplier0 = 57,
    FieldMultiplier7 = 64,

    FieldRequiredByteLength = 65,
    FieldRequiredByte0 = 66,
    FieldRequiredByte1 = 67,
    FieldRequiredBytePosition0 = 68,
    FieldRequiredBytePosition1 = 69,

    // The reaction record, chosen by marker 259 or 260.
    FieldReactionType = 70,
    FieldReactionTimeout = 71,
    FieldZeroKeepZeros = 72,
    FieldReactionText = 73,

    FieldFontType = 74,
    FieldFontScrollSpeed = 75,
    FieldFontCharGap = 76,
    FieldUnits = 77,

    FieldBrightnessAuto = 78,
    FieldBrightness = 79,
    FieldBrightnessProfile = 80,

    FieldBidirectionalType = 81,
    FieldBidirectionalInterface = 82,
    FieldTerminalIp = 83,
    FieldBidirectionalFrequency = 84,
    FieldRequestSize = 85,
    FieldReplySize = 86,
    FieldRequestBytes = 87,
    FieldReplyBytes = 88,

    FieldUserTextFont = 89,
    FieldUserTextSpeed = 90,
    FieldUserText = 91,

    FieldDryContactReaction = 92,
    FieldDryContactTimeout = 93,
    FieldTimeoutCharacter = 94,
    FieldDryContactRed = 95,
    FieldDryContactGreen = 96,
    FieldRedByte = 97,
    FieldRedDisplayedCharacter = 98,
    FieldGreenByte = 99,
    FieldGreenDisplayedCharacter = 100,
    FieldSymbolByte = 101,
    FieldSymbolRed = 102,
    FieldSymbolGreen = 103,

    FieldCount = 104
};
