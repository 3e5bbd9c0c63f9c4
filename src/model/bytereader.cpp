#include "bytereader.h"

#include <climits>

#include <QtEndian>

ByteReader::ByteReader(const QByteArray *data)
    : m_data(data)
{}

int ByteReader::remaining() const
{
    return qMax(0, m_data->size() - m_position);
}

QByteArray ByteReader::Mid(int count) const
{
    if (count <= 0)
        return {};
    return m_data->mid(m_position, qMin(count, remaining()));
}

quint8 ByteReader::ReadU8()
{
    if (remaining() < 1)
        return 0;
    return static_cast<quint8>(m_data->at(m_position++));
}

void ByteReader::ReadBytes(int count, quint8 *destination)
{
    for (int i = 0; i < count; ++i)
        destination[i] = ReadU8();
}

quint16 ByteReader::ReadU16()
{
    if (remaining() < 2)
        return 0xFFFF;
    const quint16 value = qFromLittleEndian<quint16>(m_data->constData() + m_position);
    m_position += 2;
    return value;
}

quint32 ByteReader::ReadU32()
{
    if (remaining() < 4)
        return 0xFFFFFFFFu;
    const quint32 value = qFromLittleEndian<quint32>(m_data->constData() + m_position);
    m_position += 4;
    return value;
}

QString ByteReader::ReadString(int count)
{
    if (count <= 0)
        return {};
    const QByteArray bytes = Mid(count);
    const int end = bytes.indexOf('\0');
    Skip(count);
    return QString::fromUtf8(bytes.constData(), end < 0 ? bytes.size() : end);
}

void ByteReader::Skip(int count)
{
    // The position may pass the end, as the layout says it moves; it saturates so
    // that no count from a file can overflow it.
    if (count > 0)
        m_position = static_cast<int>(qMin<qint64>(qint64(m_position) + count, INT_MAX));
}
