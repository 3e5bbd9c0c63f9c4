#pragma once

#include <array>
#include <tuple>

#include <QString>

#include "model/markerdata.h"
#include "model/tlsymbol.h"

class QDomDocument;
class QDomElement;

// Traffic lights: the two lights, their symbols and the dry contacts.
struct TrafficLightData
{
    static constexpr int SymbolCount = 10;

    // Red full, green full, then red and green arrows down, up, left and right.
    static std::array<TLSymbol, SymbolCount> DefaultSymbols();

    MarkerData Green;
    MarkerData Red; // the traffic-light marker's kind and position
    std::array<TLSymbol, SymbolCount> TLSymbols = DefaultSymbols();
    quint8 DryContactRed1 = 0x0C;
    quint8 DryContactRed2 = 0x20;
    quint8 DryContactGreen1 = 0x20;
    quint8 DryContactGreen2 = 0x0C;
    quint8 DryContactReaction = 2;
    quint8 Timeout = 0; // 0 half a second, else seconds
    quint8 TimeoutCharacterDisplayed1 = 0x0C;
    quint8 TimeoutCharacterDisplayed2 = 0x20;

    bool operator==(const TrafficLightData &other) const;
    bool operator!=(const TrafficLightData &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document, const QString &name) const;
    void Read(const QDomElement &parent, const QString &name);
    QDomElement WriteShort(QDomDocument document) const;
    void ReadShort(const QDomElement &parent);

private:
    auto tie() const
    {
        return std::tie(Green, Red, TLSymbols, DryContactRed1, DryContactRed2, DryContactGreen1,
                        DryContactGreen2, DryContactReaction, Timeout, TimeoutCharacterDisplayed1,
                        TimeoutCharacterDisplayed2);
    }
};

inline bool TrafficLightData::operator==(const TrafficLightData &other) const
{
    return tie() == other.tie();
}
