#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "model/framenode.h"
#include "model/protocol.h"

// Profiles and frame nodes written as short texts, for the tables of the model and editor
// tests. Header only: the support library links no model.

// Field settings written as "field/marker=value, ..." (marker 272 when left out).
inline void applyFields(Protocol &profile, const QString &fields)
{
    const QStringList items = fields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList sides = item.trimmed().split(QLatin1Char('='));
        const QStringList target = sides.value(0).split(QLatin1Char('/'));
        const int marker = target.size() > 1 ? target.at(1).toInt() : int(MarkerNone);
        profile.SetValue(sides.value(1).toInt(), target.at(0).toInt(), marker, 0);
    }
}

inline Protocol makeProfile(int deviceClass, bool trafficLights, const QString &fields = QString())
{
    Protocol profile(deviceClass, trafficLights);
    applyFields(profile, fields);
    return profile;
}

// Every optional marker switched on by its enabling field.
inline const QString allMarkers = QStringLiteral(
    "65=1, 7/3=2, 74=5, 7/5=1, 7/6=1, 7/7=1, 7/8=1, 7/9=1, 7/11=1, 77=1, 48=2, 7/14=1, 81=1");

// Numbers written as "1 2 3".
inline QList<int> intList(const QString &text)
{
    QList<int> list;
    const QStringList items = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &item : items)
        list.append(item.toInt());
    return list;
}

// Nodes as "kind@start+length:text|text" joined by "; ".
inline QString describe(const QVector<FrameNode> &nodes)
{
    QStringList parts;
    for (const FrameNode &node : nodes) {
        QString part =
            QStringLiteral("%1@%2+%3").arg(int(node.type)).arg(node.start).arg(node.length);
        if (!node.texts.isEmpty())
            part += QLatin1Char(':') + QStringList(node.texts.toList()).join(QLatin1Char('|'));
        parts.append(part);
    }
    return parts.join(QStringLiteral("; "));
}
