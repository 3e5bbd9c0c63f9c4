/*
 * Turns the layout fields of a profile into the boxes of the frame view. frameNodes walks the
 * kinds in ascending order, reads position and length of each box from the profile and gets the
 * captions from nodeTexts, which formats byte values through nodeNumber. isNodeField stands apart
 * and classifies fields by number. No state is kept between calls, so a changed profile needs a
 * new call.
 */
#include "framenodes.h"

#include "model/protocol.h"

bool isNodeField(int field)
{
    // Relies on the numeric order of the field constants: a constant inserted into one of these
    // ranges counts as a node field at once, and moving one out of its range drops it silently.
    return (field >= FieldMarkerType && field <= FieldMarkerActiveState)
           || (field >= FieldStartByteLength && field <= FieldResultLength)
           || (field >= FieldMultiplierPosition && field <= FieldMultiplierBitPosition)
           || (field >= FieldRequiredByteLength && field <= FieldRequiredBytePosition1);
}

QString nodeNumber(const Protocol &profile, int field, int m, const NumberText &number)
{
    return number(profile.GetValue(field, m, 0).toInt()).toUpper();
}

QVector<QString> nodeTexts(const Protocol &profile, int m, int length, int index,
                           const NumberText &number)
{
    const auto value = [&profile, m](int field) { return profile.GetValue(field, m, 0).toInt(); };
    const auto n = [&](int field) { return nodeNumber(profile, field, m, number); };
    const auto bitText = [](int position, const QString &state) {
        return QStringLiteral("b ") + QString::number(position) + state;
    };
    const QString blank = QStringLiteral(" ");
    const QString lineBreak = QStringLiteral("\n");

    switch (m) {
    case MarkerStart:
        if (length == 2)
            return {n(FieldStartByte0), n(FieldStartByte1)};
        return {n(FieldStartByte0)};
    case MarkerRequired:
        return {n(index == 0 ? FieldRequiredByte0 : FieldRequiredByte1)};
    case MarkerNegative:
        // The negative marker numbers its kinds differently from the status markers below: 1 puts
        // the sign into the result bytes, 2 is a single byte, and every other value, 0 included,
        // is captioned as a bit.
        switch (value(FieldMarkerType)) {
        case MarkerData::InResultArea:
            return {};
        case 2: // the negative sign's byte marker
            return {n(FieldMarkerByte0)};
        default:
            // Bit position 3 reads "b 3 H" with active state 1 and "b 3 L" otherwise.
            return {bitText(value(FieldMarkerBitPosition), value(FieldMarkerActiveState) == 1
                                                               ? QStringLiteral(" H")
                                                               : QStringLiteral(" L"))};
        }
    case MarkerFont:
        // One caption of two lines, because the font takes a single byte: the normal characters
        // above, the bold ones below.
        return {n(FieldFontCharNormal) + blank + n(FieldFontCharNormal2) + lineBreak
                + n(FieldFontCharBold) + blank + n(FieldFontCharBold2) + blank
                + n(FieldFontCharBold3)};
    case MarkerMotion:
    case MarkerOverload:
    case MarkerUnderload:
    case MarkerError:
    case MarkerFault:
    case MarkerNotReady:
        switch (value(FieldMarkerType)) {
        case MarkerData::ByteMarker:
            return {n(FieldMarkerByte0)};
        case MarkerData::DualByteMarker:
            return {n(FieldMarkerByte0), n(FieldMarkerByte1)};
        case MarkerData::BitMarker:
            return {bitText(value(FieldMarkerBitPosition), value(FieldMarkerActiveState) == 1
                                                               ? QStringLiteral(" H")
                                                               : QStringLiteral(" L"))};
        // Both values belong to the same byte, so they become two lines of one caption, while the
        // dual byte marker returns one caption for each of its two bytes.
        case MarkerData::AlternativeMarker:
            return {n(FieldMarkerByte0) + lineBreak + n(FieldMarkerByte1)};
        default:
            return {};
        }
    case MarkerGrossNet: {
        const QString first = n(FieldGrossByte0) + blank + n(FieldNetByte0);
        const QString second = n(FieldGrossByte1) + blank + n(FieldNetByte1);
        // Each text pairs the gross value with the net value of the same byte, so 41 and 42 as
        // first bytes read "41 42".
        switch (value(FieldMarkerType)) {
        case MarkerData::ByteMarker:
            return {first};
        case MarkerData::DualByteMarker:
            return {first, second};
        case MarkerData::BitMarker:
            return {bitText(value(FieldGrossNetBitPosition), value(FieldGrossNetActiveState) == 1
                                                                 ? QStringLiteral(" HL")
                                                                 : QStringLiteral(" LH"))};
        case MarkerData::AlternativeMarker:
            return {first + lineBreak + second};
        default:
            return {};
        }
    }
    case MarkerUnits: {
        // kg and t on the first line, lb, oz and g on the second.
        const auto unitText = [&](int kg) {
            // The units are found by offset from kg in steps of 2, so the field constants must
            // keep that spacing for the first characters as well as for the second.
            return n(kg) + blank + n(kg + 2) + lineBreak + n(kg + 4) + blank + n(kg + 6) + blank
                   + n(kg + 8);
        };
        if (value(FieldUnitCharLength) == 2)
            return {unitText(FieldUnitKg0), unitText(FieldUnitKg1)};
        return {unitText(FieldUnitKg0)};
    }
    case MarkerDecimal:
        // Position 5 with length 3 reads "5:3".
        return {QString::number(value(FieldMultiplierBitPosition)) + QLatin1Char(':')
                + QString::number(value(FieldMultiplierLength))};
    // Kinds without a caption end here, such as the result bytes and the traffic lights.
    default:
        return {};
    }
}

QVector<FrameNode> frameNodes(const Protocol &profile, const QList<Marker> &markers,
                              const NumberText &number)
{
    QVector<FrameNode> nodes;
    const auto value = [&profile](int field, int m) {
        return profile.GetValue(field, m, 0).toInt();
    };
    // Ends before MarkerBidirectional, which gets no box.
    for (int t = MarkerStart; t <= MarkerTrafficLights; ++t) {
        // Start and result need no entry in markers, but they still have to pass the profile's
        // check that follows.
        if (t != MarkerStart && t != MarkerResult && !markers.contains(static_cast<Marker>(t)))
            continue;
        if (!profile.IsMarkerAllowed(t))
            continue;
        FrameNode node;
        // The cast holds only while both enums use the same numbers.
        node.type = static_cast<FrameNode::ProtocolNode>(t);
        // The two required bytes have positions of their own and need not be neighbours, so each
        // gets a box of the default length 1 instead of sharing one of length 2.
        if (t == MarkerRequired) {
            node.start = value(FieldRequiredBytePosition0, t);
            node.texts = nodeTexts(profile, t, 1, 0, number);
            nodes.append(node);
            // append stored a copy, so the same node can serve again: type and length stay, start
            // and texts are replaced.
            if (value(FieldRequiredByteLength, t) == 2) {
                node.start = value(FieldRequiredBytePosition1, t);
                node.texts = nodeTexts(profile, t, 1, 1, number);
                nodes.append(node);
            }
            continue;
        }
        // A sign inside the result bytes occupies no byte of its own and therefore gets no box.
        if (t == MarkerNegative && value(FieldMarkerType, t) == MarkerData::InResultArea)
            continue;
        node.start = value(FieldMarkerPosition, t);
        switch (t) {
        case MarkerStart:
            node.length = value(FieldStartByteLength, t);
            break;
        case MarkerResult:
            node.length = value(FieldResultLength, t);
            break;
        case MarkerUnits:
            node.length = value(FieldUnitCharLength, t);
            break;
        case MarkerMotion:
        case MarkerOverload:
        case MarkerUnderload:
        case MarkerError:
        case MarkerGrossNet:
        case MarkerFault:
        case MarkerNotReady:
            // The alternative and bit kinds also cover a single byte; only the dual byte kind
            // covers two.
            node.length = value(FieldMarkerType, t) == MarkerData::DualByteMarker ? 2 : 1;
            break;
        default:
            node.length = 1;
            break;
        }
        // The index -1 is never read here, since only the required bytes use it and they were
        // handled above.
        if (t != MarkerResult)
            node.texts = nodeTexts(profile, t, node.length, -1, number);
        nodes.append(node);
    }
    return nodes;
}
