#include "ipv4text.h"

#include <algorithm>

#include <QVector>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<std::array<quint8, 4>> ParseIpv4(const QString &text)
{
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<quint8, 4> octets{};
    for (int i = 0; i < 4; ++i) {
        const QStringRef &part = parts.at(i);
        if (part.isEmpty() || part.size() > 3
            || !std::all_of(part.begin(), part.end(), IsAsciiDigit))
            return std::nullopt;
        const int value = part.toInt(nullptr, 10);
        if (value > 255)
            return std::nullopt;
        octets[static_cast<size_t>(i)] = static_cast<quint8>(value);
    }
    return octets;
}
