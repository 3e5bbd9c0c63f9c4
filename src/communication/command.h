#pragma once

#include <initializer_list>

#include <QByteArray>
#include <QtGlobal>

// One command of the display protocol. The frame is built once, on first demand, and
// never changes afterwards.
class Command
{
public:
    Command() = default;
    virtual ~Command();

    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    QByteArray GetData();
    int GetResponseLength() const;

protected:
    // Appends the command's bytes to the frame and sets the reply length.
    virtual void Build() = 0;

    void Append(std::initializer_list<quint8> bytes);

    QByteArray m_frame;
    int m_replyLength = -1;
};

// Every frame ends with this byte.
constexpr quint8 FrameEnd = 0x17;
// Every display command is acknowledged by the two bytes AA AA over TCP.
constexpr int AcknowledgementLength = 2;
