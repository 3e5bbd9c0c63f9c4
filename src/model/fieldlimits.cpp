/*
 * Keeps the decimal bit field inside its byte: a new length may force a lower position, which is
 * returned as an extra write.
 */
#include "fieldlimits.h"

#include "model/protocol.h"

int maxMultiplierBitPosition(int bitLength)
{
    // The limit is 8 minus the length: 3 bits starting at 5 end at bit 7.
    return bitLength == 2 ? 6 : 5;
}

QVector<FieldWrite> followingWrites(const Protocol &profile, const QVariant &value, int field,
                                    int m)
{
    QVector<FieldWrite> writes;
    if (field == FieldMultiplierLength) {
        const int maximum = maxMultiplierBitPosition(value.toInt());
        // A position of 6 fits 2 bits but exceeds the limit of 5 for 3 bits, so a write of 5 is
        // returned.
        if (profile.GetValue(FieldMultiplierBitPosition, m).toInt() > maximum)
            writes.append({FieldMultiplierBitPosition, m, 0, maximum});
    }
    return writes;
}
