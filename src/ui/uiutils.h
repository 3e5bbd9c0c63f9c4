#pragma once

#include <array>
#include <optional>

#include <QHostAddress>
#include <QString>

class QAbstractItemView;
class QLineEdit;
class QTableWidgetItem;

// Lets `edit` accept only text that is, or can still become, a dotted IPv4 address
// of four decimal octets (leading zeros allowed).
void SetIpValidator(QLineEdit *edit);

// Reads dotted IPv4 text as four decimal octets of one to three digits each. A
// leading zero never means octal: "192.168.010.1" is 192.168.10.1. Returns nothing
// for any other text.
std::optional<std::array<quint8, 4>> ParseIpv4(const QString &text);
// ParseIpv4 as an address; a null QHostAddress when the text is no address.
QHostAddress Ipv4Address(const QString &text);

// `value` in the current number format: decimal, or lower-case hexadecimal without
// prefix; "Err" for an unknown format.
QString FormatNumber(int value);
QString FormatNumber(int value, int format);

// A selectable, enabled, read-only item, bold or normal; the caller owns it.
QTableWidgetItem *MakeTableItem(const QString &text, bool bold);

// Row of the first selected whole row of `view`, -1 without one.
int SelectedRow(QAbstractItemView *view);
