#pragma once

#include <QVariant>
#include <QVector>

class Protocol;

// One write of a profile field, as Protocol::SetValue takes it.
struct FieldWrite
{
    int field;
    int marker;
    int index;
    QVariant value;
};

// The highest bit position of the decimal bytes' bit field of the length (2 or 3 bits): the
// field stays inside its byte.
int maxMultiplierBitPosition(int bitLength);

// The writes of other fields that writing value into field (of marker m) brings with it, so
// that each stays within the range that the change leaves it: a longer decimal bit field moves
// its position down into the byte. Empty when nothing else moves.
QVector<FieldWrite> followingWrites(const Protocol &profile, const QVariant &value, int field,
                                    int m);
