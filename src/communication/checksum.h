#pragma once

#include <QByteArray>
#include <QtGlobal>

// The display's 32-bit frame checksum: each byte of data[from..to] (both included) is
// shifted left by its index modulo 25 and XORed into the sum. A `to` of 0 means the end of
// the data; indexes past the end count as zero bytes.
quint32 Checksum(const QByteArray &data, int from, int to);

// Appends a checksum most significant byte first, as the display reads it.
void AppendChecksum(QByteArray &frame, quint32 checksum);
