/*
 * Checks each start and required box against every other box and collects a warning for each one
 * that overlaps. Other kinds may share bytes among themselves, so they are only looked at as the
 * opposite side.
 */
#include "model/frameoverlaps.h"

#include <QtGlobal>

QMap<int, QSet<QString>> FrameOverlapWarnings(const QVector<FrameNode> &nodes,
                                              QString (*translate)(const char *))
{
    // The text is only marked here; the passed function has to look it up in the same "WindowMain"
    // context.
    static const char startShared[] =
        QT_TRANSLATE_NOOP("WindowMain", "Start byte can't share byte with other data.");
    static const char requiredShared[] =
        QT_TRANSLATE_NOOP("WindowMain", "Required byte can't share byte with other data.");
    const auto told = [translate](const char *source) {
        return translate ? translate(source) : QString::fromLatin1(source);
    };
    QMap<int, QSet<QString>> warnings;
    for (int i = 0; i < nodes.size(); ++i) {
        const FrameNode &node = nodes.at(i);
        QString text;
        if (node.type == FrameNode::Start)
            text = told(startShared);
        else if (node.type == FrameNode::Required)
            text = told(requiredShared);
        else
            continue;
        // 64 bits: start plus length of a hostile node must not wrap.
        const qint64 begin = node.start;
        const qint64 end = begin + node.length;
        for (int j = 0; j < nodes.size(); ++j) {
            // Skips the box itself by index, so two separate boxes with equal ranges still
            // collide.
            if (j == i)
                continue;
            const qint64 otherBegin = nodes.at(j).start;
            const qint64 otherEnd = otherBegin + nodes.at(j).length;
            // The ranges are half-open: a box at 1 with length 2 meets one at 2 but not one at 3.
            // The set keeps a text once, however many boxes collide.
            if (begin < otherEnd && end > otherBegin)
                warnings[node.start].insert(text);
        }
    }
    return warnings;
}
