#include "trafficlightdata.h"

std::array<TLSymbol, TrafficLightData::SymbolCount> TrafficLightData::DefaultSymbols()
{
    // Display codes of the lit symbols; 0x20 is the dark light.
    constexpr quint8 Off = 0x20;
    constexpr quint8 Full = 0x0C;
    constexpr quint8 Down = 0x0A;
    constexpr quint8 Up = 0x0B;
    constexpr quint8 Left = 0x09;
    constexpr quint8 Right = 0x08;

    return {{
        {1, 'R', Full, Off},
        {1, 'B', Off, Full},
        {1, 0, Down, Off},
        {1, 0, Off, Down},
        {1, 0, Up, Off},
        {1, 0, Off, Up},
        {1, 0, Left, Off},
        {1, 0, Off, Left},
        {1, 0, Right, Off},
        {1, 0, Off, Right},
    }};
}
