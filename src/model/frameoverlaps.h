#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include "model/framenode.h"

// The frame view's warnings: a start or required box that shares a byte with any other box,
// filed under the box's first byte with one text per kind. The texts are the shell's:
// translate gives them in the shell's context, else they stay English.
QMap<int, QSet<QString>> FrameOverlapWarnings(const QVector<FrameNode> &nodes,
                                              QString (*translate)(const char *source) = nullptr);
