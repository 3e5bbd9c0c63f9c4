/*
 * Builds the IPv4 pattern and checks text against it before parsing, so the parser accepts exactly
 * what the pattern allows.
 */
#include "ipv4text.h"

#include <QRegExp>
#include <QVector>

QString Ipv4Expression()
{
    // The alternatives cover 0 to 199 with optional leading zeros, 200 to 249, and 250 to 255.
    const QString octet = QStringLiteral("(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
    QString expression = QLatin1Char('^') + octet;
    for (int i = 0; i < 3; ++i)
        expression += QStringLiteral("\\.") + octet;
    return expression + QLatin1Char('$');
}

std::optional<std::array<quint8, 4>> ParseIpv4(const QString &text)
{
    // One per thread: QRegExp keeps match state, and the loader reads on a pool thread.
    thread_local const QRegExp rule(Ipv4Expression());
    if (!rule.exactMatch(text))
        return std::nullopt;
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('.'));
    std::array<quint8, 4> octets{};
    // The match guarantees four parts up to 255, so the index stays in range and the cast loses
    // nothing.
    for (int i = 0; i < 4; ++i)
        octets[static_cast<size_t>(i)] = static_cast<quint8>(parts.at(i).toInt(nullptr, 10));
    return octets;
}
