#pragma once

#include <tuple>

#include <QString>

class QDomDocument;
class QDomElement;

// The special command of a status marker.
struct SpecData
{
    quint8 Id = 0; // 0 none, 1 paste, 2 copy
    quint8 X = 0;  // from
    quint8 Y = 0;  // to

    bool operator==(const SpecData &other) const;
    bool operator!=(const SpecData &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document, const QString &name) const;
    void Read(const QDomElement &parent, const QString &name);

private:
    auto tie() const { return std::tie(Id, X, Y); }
};

inline bool SpecData::operator==(const SpecData &other) const
{
    return tie() == other.tie();
}
