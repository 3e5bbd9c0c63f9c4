#include "communication/checksum.h"

#include <algorithm>

namespace {
// 25 shift counts (0..24) keep every shifted byte inside the 32 bits.
constexpr int ShiftCycle = 25;
} // namespace

quint32 Checksum(const QByteArray &data, int from, int to)
{
    if (to == 0)
        to = data.size();

    // Indexes outside the data are zero bytes and change nothing, so only the part of the
    // range that lies inside the data is walked; the shift still counts from `from`.
    const qint64 first = std::max(from, 0);
    const qint64 last = std::min<qint64>(to, qint64(data.size()) - 1);

    quint32 sum = 0;
    for (qint64 i = first; i <= last; ++i) {
        const quint32 byte = quint8(data.at(int(i)));
        sum ^= byte << ((i - from) % ShiftCycle);
    }
    return sum;
}

void AppendChecksum(QByteArray &frame, quint32 checksum)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.append(char((checksum >> shift) & 0xFF));
}
