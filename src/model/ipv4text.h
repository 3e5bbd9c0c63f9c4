#pragma once

#include <array>
#include <optional>

#include <QString>

// Reads dotted IPv4 text as four decimal octets of one to three digits each. A
// leading zero never means octal: "192.168.010.1" is 192.168.10.1. Returns nothing
// for any other text.
std::optional<std::array<quint8, 4>> ParseIpv4(const QString &text);
