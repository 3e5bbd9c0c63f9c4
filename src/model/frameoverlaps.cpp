#include "model/frameoverlaps.h"

#include <QCoreApplication>

QMap<int, QSet<QString>> FrameOverlapWarnings(const QVector<FrameNode> &nodes)
{
    QMap<int, QSet<QString>> warnings;
    for (int i = 0; i < nodes.size(); ++i) {
        const FrameNode &node = nodes.at(i);
        QString text;
        if (node.type == FrameNode::Start)
            text = QCoreApplication::translate("QObject",
                                               "Start byte can't share byte with other data.");
        else if (node.type == FrameNode::Required)
            text = QCoreApplication::translate("QObject",
                                               "Required byte can't share byte with other data.");
        else
            continue;
        // 64 bits: start plus length of a hostile node must not wrap.
        const qint64 begin = node.start;
        const qint64 end = begin + node.length;
        for (int j = 0; j < nodes.size(); ++j) {
            if (j == i)
                continue;
            const qint64 otherBegin = nodes.at(j).start;
            const qint64 otherEnd = otherBegin + nodes.at(j).length;
            if (begin < otherEnd && end > otherBegin)
                warnings[node.start].insert(text);
        }
    }
    return warnings;
}
