/*
 * Opens a pseudo-terminal pair, reports the line settings found on the slave and reads what
 * reaches the master. The name is stored only after both ends are open, so IsOpen can test it
 * alone. When a step fails, the constructor returns early and the destructor closes whatever was
 * opened.
 */
#include "ptypair.h"

#ifdef Q_OS_UNIX

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>

PtyPair::PtyPair()
{
    // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(int(m_master)) != 0 || ::unlockpt(int(m_master)) != 0)
        return;
    const char *name = ::ptsname(int(m_master));
    if (!name)
        return;
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        return;
    // Raw mode turns off echo, line buffering and character translation, so binary data passes
    // unchanged.
    termios settings{};
    if (::tcgetattr(int(m_slave), &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(int(m_slave), TCSANOW, &settings);
    }
    m_slaveName = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    if (m_slave >= 0)
        ::close(int(m_slave));
    if (m_master >= 0)
        ::close(int(m_master));
}

bool PtyPair::IsOpen() const
{
    return !m_slaveName.isEmpty();
}

QString PtyPair::SlaveName() const
{
    return m_slaveName;
}

int PtyPair::SlaveBaudRate() const
{
    termios settings{};
    if (m_slave < 0 || ::tcgetattr(int(m_slave), &settings) != 0)
        return 0;
    // Speeds are coded constants, so each one reported needs its own case.
    switch (::cfgetospeed(&settings)) {
    case B9600:
        return 9600;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

QString PtyPair::SlaveFraming() const
{
    termios settings{};
    if (m_slave < 0 || ::tcgetattr(int(m_slave), &settings) != 0)
        return QString();
    const tcflag_t size = settings.c_cflag & CSIZE;
    // CS7 with PARENB, without PARODD or CSTOPB, gives "7E1".
    QString framing = QString::number(size == CS8 ? 8 : size == CS7 ? 7 : 0);
    framing += !(settings.c_cflag & PARENB) ? 'N' : (settings.c_cflag & PARODD) ? 'O' : 'E';
    framing += (settings.c_cflag & CSTOPB) ? '2' : '1';
    if (settings.c_cflag & CRTSCTS)
        framing += QStringLiteral("+RTS/CTS");
    return framing;
}

QByteArray PtyPair::ReadMaster(int count, int timeout)
{
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    while (received.size() < count && clock.elapsed() < timeout) {
        pollfd entry{int(m_master), POLLIN, 0};
        // Only the time left is waited for: with a timeout of 500 and 200 ms gone, 300.
        const int left = int(qMax<qint64>(0, timeout - clock.elapsed()));
        if (::poll(&entry, 1, left) <= 0)
            continue;
        if (!(entry.revents & POLLIN))
            break;
        char buffer[1024];
        // Reads whatever is there, up to the buffer's size, so the result can hold more than count
        // bytes.
        const ssize_t got = ::read(int(m_master), buffer, sizeof(buffer));
        if (got <= 0)
            break;
        received.append(buffer, int(got));
    }
    return received;
}

#endif
