/*
 * Gives the boxes of the byte-frame view their translated names. The tables hold only source
 * texts, and the translation is looked up on each call, so a name follows the translators
 * installed at that moment. Short names exist for two types, and the others fall back to the long
 * name.
 */
#include "framenode.h"

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP3 expands to a braced pair of text and comment, so the members must keep this
// order.
struct NodeName
{
    const char *source;
    const char *comment;
};

// Indexed by ProtocolNode; the bidirectional protocol has no box and no name of its own.
const NodeName LongNames[] = {
    QT_TRANSLATE_NOOP3("QObject", "Start", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Required", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Result", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Negative", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Font", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Motion", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Overload", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Underload", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Error", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Gross/Net", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Fault", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Not ready", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Units", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Decimal", "long"),
    QT_TRANSLATE_NOOP3("QObject", "Traffic lights", "long"),
};
const NodeName UnknownName = QT_TRANSLATE_NOOP3("QObject", "Unknown", "long");
const NodeName GrossNetShort = QT_TRANSLATE_NOOP3("QObject", "G/N", "short");
const NodeName TrafficLightsShort = QT_TRANSLATE_NOOP3("QObject", "TL", "short");

QString translated(const NodeName &name)
{
    // Context and comment must equal those given in the macros, or the lookup misses and the
    // English source text comes back.
    return QCoreApplication::translate("QObject", name.source, name.comment);
}

} // namespace

QString FrameNode::Name() const
{
    return TypeName(type);
}

QString FrameNode::ShortName() const
{
    if (type == GrossNet)
        return translated(GrossNetShort);
    if (type == TrafficLights)
        return translated(TrafficLightsShort);
    return Name();
}

QString FrameNode::TypeName(int type)
{
    // Taken from the table itself: its 15 entries admit types 0 to 14, so Bidirectional (15) and
    // negative numbers give "Unknown".
    constexpr int count = int(sizeof(LongNames) / sizeof(LongNames[0]));
    return translated(type >= 0 && type < count ? LongNames[type] : UnknownName);
}
