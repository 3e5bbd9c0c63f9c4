#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include "model/framenode.h"

// The frame view's warnings: a start or required box that shares a byte with any other box,
// filed under the box's first byte with one translated text per kind.
QMap<int, QSet<QString>> FrameOverlapWarnings(const QVector<FrameNode> &nodes);
