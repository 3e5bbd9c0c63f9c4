/*
 * GetData runs Build while the frame is empty, so GetResponseLength gives -1 until GetData was
 * called.
 */
#include "communication/command.h"

Command::~Command() = default;

QByteArray Command::GetData()
{
    if (m_frame.isEmpty())
        Build();
    return m_frame;
}

int Command::GetResponseLength() const
{
    return m_replyLength;
}

void Command::Append(std::initializer_list<quint8> bytes)
{
    for (quint8 byte : bytes)
        m_frame.append(char(byte));
}
