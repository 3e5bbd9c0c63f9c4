#include "statustext.h"

#include <algorithm>

#include "platform/localcodec.h"

StatusText::StatusText(const QByteArray &bytes)
{
    const int count = std::min<int>(bytes.size(), Size);
    for (int i = 0; i < count; ++i)
        m_bytes[i] = static_cast<quint8>(bytes.at(i));
}

StatusText StatusText::fromText(const QString &text)
{
    return StatusText(Platform::encodeLocal(text));
}

QByteArray StatusText::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char *>(m_bytes.data()), Size);
}

QString StatusText::toText() const
{
    const auto end = std::find(m_bytes.cbegin(), m_bytes.cend(), quint8(0));
    const int length = static_cast<int>(end - m_bytes.cbegin());
    return Platform::decodeLocal(
        QByteArray(reinterpret_cast<const char *>(m_bytes.data()), length));
}

quint8 StatusText::at(int index) const
{
    return index >= 0 && index < Size ? m_bytes[index] : 0;
}

void StatusText::set(int index, quint8 value)
{
    if (index >= 0 && index < Size)
        m_bytes[index] = value;
}
