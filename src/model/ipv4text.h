#pragma once

#include <array>
#include <optional>

#include <QString>

// The dotted IPv4 text rule: four decimal octets of one to three digits each, 0 to 255, as a
// regular expression in QRegExp's default syntax (the input fields' validator takes it as it
// is). Leading zeros are allowed: 007 and 000 are octets, 256 and four digits are not.
QString Ipv4Expression();

// Reads text that follows that rule as four octets. A leading zero never means octal:
// "192.168.010.1" is 192.168.10.1. Returns nothing for any other text.
std::optional<std::array<quint8, 4>> ParseIpv4(const QString &text);
