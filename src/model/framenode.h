#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One box of the byte-frame view: a part of the profile and the bytes it covers.
struct FrameNode
{
    // Numbered like Marker.
    enum ProtocolNode {
        Start = 0,
        Required,
        Result,
        Negative,
        Font,
        Motion,
        Overload,
        Underload,
        Error,
        GrossNet,
        Fault,
        NotReady,
        Units,
        Decimal,
        TrafficLights,
        Bidirectional
    };

    FrameNode() = default;

    QString Name() const;
    QString ShortName() const;
    static QString TypeName(int type);

    ProtocolNode type = Start; // always set by the builder
    int start = 0;
    int length = 1;
    QVector<QString> texts;
    int lane = 0;
};

Q_DECLARE_TYPEINFO(FrameNode, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(FrameNode)
Q_DECLARE_METATYPE(FrameNode::ProtocolNode)
