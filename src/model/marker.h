#pragma once

// The parts of a profile. 0 to 15 are parts of the indicator's frame, 256 to 261 are
// general pages of the editor that occupy no frame bytes, and MarkerNone stands for no part.
enum Marker {
    MarkerStart = 0,
    MarkerRequired = 1,
    MarkerResult = 2,
    MarkerNegative = 3,
    MarkerFont = 4,
    MarkerMotion = 5,
    MarkerOverload = 6,
    MarkerUnderload = 7,
    MarkerError = 8,
    MarkerGrossNet = 9,
    MarkerFault = 10,
    MarkerNotReady = 11,
    MarkerUnits = 12,
    MarkerDecimal = 13,
    MarkerTrafficLights = 14,
    MarkerBidirectional = 15,

    MarkerProtocolData = 256,
    MarkerDisplaySettings = 257,
    MarkerAdvertisingText = 258,
    MarkerNoCommunication = 259,
    MarkerResultZero = 260,
    MarkerOtherSettings = 261,

    MarkerNone = 272
};
