/*
 * Holds the font settings as plain bytes with defaults, compares them as a whole and moves them to
 * and from XML in a full and a short form.
 */
#pragma once

#include <tuple>

#include <QtGlobal>

class QDomDocument;
class QDomElement;

// Font selection; type 5 takes the font from a byte of the frame.
struct FontData
{
    static constexpr quint8 FromFrame = 5;

    quint8 type = 2;
    quint8 charNormal = 0;
    quint8 charBold = 0;
    quint8 bytePosition = 1;
    quint8 charNormal2 = 0;
    quint8 charBold2 = 0;
    quint8 charBold3 = 0;
    quint8 scrollSpeed = 12;
    quint8 charGap = 0;

    bool operator==(const FontData &other) const;
    bool operator!=(const FontData &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document) const;
    void Read(const QDomElement &parent);
    QDomElement WriteShort(QDomDocument document) const;
    void ReadShort(const QDomElement &parent);

private:
    // A field missing from this list would be ignored by both comparison operators, so a new
    // member has to be added here too.
    auto tie() const
    {
        return std::tie(type, charNormal, charBold, bytePosition, charNormal2, charBold2, charBold3,
                        scrollSpeed, charGap);
    }
};

// Stands after tie(), whose deduced return type must be known before it is called.
inline bool FontData::operator==(const FontData &other) const
{
    return tie() == other.tie();
}
