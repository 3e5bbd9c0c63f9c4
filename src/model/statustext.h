#pragma once

#include <array>

#include <QByteArray>
#include <QString>

// The 8-byte text that a display shows for a status: local single-byte code page, cut after
// 8 bytes and padded with zero bytes, not necessarily zero-terminated.
class StatusText
{
public:
    static constexpr int Size = 8;

    StatusText() = default;
    // Keeps the first 8 bytes of bytes; the rest is zero.
    explicit StatusText(const QByteArray &bytes);

    // Encodes text in the local single-byte code page.
    static StatusText fromText(const QString &text);

    // All 8 bytes, zero bytes included.
    QByteArray toByteArray() const;
    // The bytes up to the first zero byte, decoded from the local code page.
    QString toText() const;

    // Out-of-range indexes read as 0 and write nothing.
    quint8 at(int index) const;
    void set(int index, quint8 value);

    const quint8 *data() const { return m_bytes.data(); }

    bool operator==(const StatusText &other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const StatusText &other) const { return m_bytes != other.m_bytes; }

private:
    std::array<quint8, Size> m_bytes{};
};
