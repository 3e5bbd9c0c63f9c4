#pragma once

#include <array>
#include <tuple>

#include <QtGlobal>

class QDomDocument;
class QDomElement;

// The result area with its decimal point, units and multiplier.
struct ResultData
{
    static constexpr int IgnoredByteCount = 50;
    static constexpr int MultiplierCount = 8;
    static constexpr quint8 UnitsFromFrame = 1;
    static constexpr quint8 FormatWithMultiplier = 2;

    quint8 startPosition = 1;
    quint8 endPosition = 19; // inclusive
    quint8 resultFormat = 1;
    quint8 separatorCharacter = '.';
    quint8 separatorCharacterDisplayed = '.';
    quint8 units = 2;
    quint8 unitPosition = 1;
    quint8 unitBytes0 = 0; // kg
    quint8 unitBytes1 = 0;
    bool showLeadingZeroes = false;
    bool showAllCharacters = false;
    std::array<bool, IgnoredByteCount> IgnoredBytes{};
    quint8 multiplierLength = 1;
    quint8 multiplierPosition = 1;
    quint8 multiplierBitPosition = 0;
    std::array<quint8, MultiplierCount> Multipliers{};
    quint8 unitCharLength = 1;
    quint8 unitCharT0 = 0;
    quint8 unitCharT1 = 0;
    quint8 unitCharLb0 = 0;
    quint8 unitCharLb1 = 0;
    quint8 unitCharG0 = 0;
    quint8 unitCharG1 = 0;
    quint8 unitCharOz0 = 0;
    quint8 unitCharOz1 = 0;

    bool operator==(const ResultData &other) const;
    bool operator!=(const ResultData &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document) const;
    void Read(const QDomElement &parent);

private:
    auto tie() const
    {
        return std::tie(startPosition, endPosition, resultFormat, separatorCharacter,
                        separatorCharacterDisplayed, units, unitPosition, unitBytes0, unitBytes1,
                        showLeadingZeroes, showAllCharacters, IgnoredBytes, multiplierLength,
                        multiplierPosition, multiplierBitPosition, Multipliers, unitCharLength,
                        unitCharT0, unitCharT1, unitCharLb0, unitCharLb1, unitCharG0, unitCharG1,
                        unitCharOz0, unitCharOz1);
    }
};

inline bool ResultData::operator==(const ResultData &other) const
{
    return tie() == other.tie();
}
