#include "stalledlistener.h"

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
using SocketLength = int;

void CloseSocket(qintptr socket)
{
    ::closesocket(SOCKET(socket));
}

// Qt starts Winsock only once it opens a socket of its own.
struct Winsock
{
    Winsock()
    {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~Winsock() { ::WSACleanup(); }
};
#else
using SocketLength = socklen_t;

void CloseSocket(qintptr socket)
{
    ::close(int(socket));
}
#endif

qintptr NewSocket()
{
#ifdef Q_OS_WIN
    static const Winsock winsock;
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, 0);
    return socket == INVALID_SOCKET ? -1 : qintptr(socket);
#else
    return ::socket(AF_INET, SOCK_STREAM, 0);
#endif
}

} // namespace

StalledListener::StalledListener()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    SocketLength length = sizeof(address);

    m_listener = NewSocket();
    if (m_listener < 0)
        return;
    // A backlog of 0 holds one connection; the filler takes that place.
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(m_listener, 0) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;

    m_filler = NewSocket();
    if (m_filler < 0
        || ::connect(m_filler, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0)
        return;
    m_port = ntohs(address.sin_port);
}

StalledListener::~StalledListener()
{
    if (m_filler >= 0)
        CloseSocket(m_filler);
    if (m_listener >= 0)
        CloseSocket(m_listener);
}

bool StalledListener::IsReady() const
{
    return m_port != 0;
}

quint16 StalledListener::Port() const
{
    return m_port;
}
