#pragma once

#include <QtGlobal>

// A socket on 127.0.0.1 that listens with a full accept queue and never accepts, so a
// further connect attempt gets no answer at all and runs into its own timeout.
class StalledListener
{
public:
    StalledListener();
    ~StalledListener();

    StalledListener(const StalledListener &) = delete;
    StalledListener &operator=(const StalledListener &) = delete;

    bool IsReady() const;
    quint16 Port() const;

private:
    // Sockets: file descriptors, or Winsock handles.
    qintptr m_listener = -1;
    qintptr m_filler = -1;
    quint16 m_port = 0;
};
