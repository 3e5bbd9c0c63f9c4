#pragma once

#include <tuple>

#include <QtGlobal>

class QDomDocument;
class QDomElement;

// One traffic-light symbol: the byte that selects it and the display codes of both lights.
struct TLSymbol
{
    int Position = 1; // follows the traffic-light position
    quint8 Byte = 0;
    quint8 DisplayedCharacterRed = 0;
    quint8 DisplayedCharacterGreen = 0;

    bool operator==(const TLSymbol &other) const;
    bool operator!=(const TLSymbol &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document, int index) const;
    // Reads the "TLS" element itself, not a parent.
    void Read(const QDomElement &element);

private:
    auto tie() const
    {
        return std::tie(Position, Byte, DisplayedCharacterRed, DisplayedCharacterGreen);
    }
};

inline bool TLSymbol::operator==(const TLSymbol &other) const
{
    return tie() == other.tie();
}
