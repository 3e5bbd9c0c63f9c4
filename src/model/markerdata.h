#pragma once

#include <tuple>

#include <QString>

#include "model/statustext.h"

class QDomDocument;
class QDomElement;

// One status marker: how the indicator signals the state and what the display shows for it.
struct MarkerData
{
    // Kinds of Type; 0 means the marker is off.
    enum Kind : quint8 {
        Absent = 0,
        ByteMarker = 1,
        DualByteMarker = 2,
        BitMarker = 3,
        AlternativeMarker = 4,
        // The negative marker's kind 1: the sign is part of the result bytes.
        InResultArea = 1
    };

    quint8 Type = Absent;
    quint8 Bytes0 = 0;
    quint8 Bytes1 = 0;
    quint8 Position0 = 1;
    quint8 Position1 = 2; // kept in the documents only
    quint8 BitPosition = 0;
    bool ActiveState = false;
    StatusText Text;
    quint8 DisplayedCharacter = 0;
    quint8 DisplayedCharacter2 = 0;

    bool operator==(const MarkerData &other) const;
    bool operator!=(const MarkerData &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document, const QString &name) const;
    void Read(const QDomElement &parent, const QString &name);
    QDomElement WriteText(QDomDocument document, const QString &name) const;
    void ReadText(const QDomElement &parent, const QString &name);

private:
    auto tie() const
    {
        return std::tie(Type, Bytes0, Bytes1, Position0, Position1, BitPosition, ActiveState, Text,
                        DisplayedCharacter, DisplayedCharacter2);
    }
};

inline bool MarkerData::operator==(const MarkerData &other) const
{
    return tie() == other.tie();
}
