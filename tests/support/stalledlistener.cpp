#include "stalledlistener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

StalledListener::StalledListener()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);

    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        return;
    // A backlog of 0 holds one connection; the filler takes that place.
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(m_listener, 0) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;

    m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_filler < 0
        || ::connect(m_filler, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0)
        return;
    m_port = ntohs(address.sin_port);
}

StalledListener::~StalledListener()
{
    if (m_filler >= 0)
        ::close(m_filler);
    if (m_listener >= 0)
        ::close(m_listener);
}

bool StalledListener::IsReady() const
{
    return m_port != 0;
}

quint16 StalledListener::Port() const
{
    return m_port;
}
