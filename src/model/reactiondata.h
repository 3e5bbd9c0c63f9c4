#pragma once

#include <tuple>

#include <QString>

#include "model/statustext.h"

class QDomDocument;
class QDomElement;

// What the display does on a lost connection or a zero result.
struct ReactionData
{
    quint8 Type = 0;    // 0 last content, 1 off, 2 message, 3 advertising text
    quint8 Timeout = 0; // delay code chosen in the editor
    StatusText Text;

    bool operator==(const ReactionData &other) const;
    bool operator!=(const ReactionData &other) const { return !(*this == other); }

    // XML element
    QDomElement Write(QDomDocument document, const QString &name) const;
    void Read(const QDomElement &parent, const QString &name);

private:
    auto tie() const { return std::tie(Type, Timeout, Text); }
};

inline bool ReactionData::operator==(const ReactionData &other) const
{
    return tie() == other.tie();
}
