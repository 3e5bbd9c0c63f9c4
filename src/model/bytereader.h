#pragma once

#include <QByteArray>
#include <QString>

// Little-endian reader over bytes owned by the caller. A number read past the
// end gives 0, 0xFFFF or 0xFFFFFFFF and leaves the position where it was, so a
// truncated file reads on without ever touching memory beyond its data.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray *data);

    int position() const { return m_position; }
    int remaining() const;

    QByteArray Mid(int count) const;
    quint8 ReadU8();
    void ReadBytes(int count, quint8 *destination);
    quint16 ReadU16();
    quint32 ReadU32();
    QString ReadString(int count);
    void Skip(int count);

private:
    const QByteArray *m_data;
    int m_position = 0;
};
