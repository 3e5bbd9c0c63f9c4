#include "ptypair.h"

#ifdef Q_OS_WIN

#include <windows.h>

#include <QElapsedTimer>
#include <QStringList>

namespace {

HANDLE OpenPort(const QString &name)
{
    const QString device = QStringLiteral("\\\\.\\") + name;
    return ::CreateFileW(reinterpret_cast<const wchar_t *>(device.utf16()),
                         GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// The slave's line settings as the program left them. Wine lets a second handle read them
// while the program holds the port.
bool ReadSlaveState(const QString &name, DCB *state)
{
    const HANDLE port = OpenPort(name);
    if (port == INVALID_HANDLE_VALUE)
        return false;
    state->DCBlength = sizeof(DCB);
    const bool read = ::GetCommState(port, state);
    ::CloseHandle(port);
    return read;
}

} // namespace

PtyPair::PtyPair()
{
    const QStringList names =
        qEnvironmentVariable("DALMIX_TEST_SERIAL").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (names.size() != 2)
        return;
    const HANDLE master = OpenPort(names.at(1));
    if (master == INVALID_HANDLE_VALUE)
        return;
    m_master = reinterpret_cast<qintptr>(master);
    // One pair serves every test of the executable: each starts on a quiet line at 9600 8N1.
    ::PurgeComm(master, PURGE_RXCLEAR | PURGE_TXCLEAR);
    const HANDLE slave = OpenPort(names.at(0));
    if (slave == INVALID_HANDLE_VALUE)
        return;
    DCB state{};
    state.DCBlength = sizeof(DCB);
    if (::GetCommState(slave, &state)) {
        state.BaudRate = CBR_9600;
        state.ByteSize = 8;
        state.Parity = NOPARITY;
        state.StopBits = ONESTOPBIT;
        state.fOutxCtsFlow = FALSE;
        state.fRtsControl = RTS_CONTROL_ENABLE;
        ::SetCommState(slave, &state);
    }
    ::PurgeComm(slave, PURGE_RXCLEAR | PURGE_TXCLEAR);
    ::CloseHandle(slave);
    m_slaveName = names.at(0);
}

PtyPair::~PtyPair()
{
    if (m_master >= 0)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_master));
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
    DCB state{};
    if (!IsOpen() || !ReadSlaveState(m_slaveName, &state))
        return 0;
    return int(state.BaudRate);
}

QString PtyPair::SlaveFraming() const
{
    DCB state{};
    if (!IsOpen() || !ReadSlaveState(m_slaveName, &state))
        return QString();
    QString framing = QString::number(state.ByteSize);
    framing += state.Parity == NOPARITY ? 'N' : state.Parity == ODDPARITY ? 'O' : 'E';
    framing += state.StopBits == TWOSTOPBITS ? '2' : '1';
    if (state.fOutxCtsFlow)
        framing += QStringLiteral("+RTS/CTS");
    return framing;
}

QByteArray PtyPair::ReadMaster(int count, int timeout)
{
    const HANDLE master = reinterpret_cast<HANDLE>(m_master);
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    while (received.size() < count && clock.elapsed() < timeout) {
        // Returns as soon as a byte is there, or when the time left has passed.
        COMMTIMEOUTS timeouts{};
        timeouts.ReadIntervalTimeout = MAXDWORD;
        timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
        timeouts.ReadTotalTimeoutConstant = DWORD(qMax<qint64>(1, timeout - clock.elapsed()));
        if (!::SetCommTimeouts(master, &timeouts))
            break;
        char buffer[1024];
        DWORD got = 0;
        const DWORD wanted = DWORD(qMin<int>(sizeof(buffer), count - received.size()));
        if (!::ReadFile(master, buffer, wanted, &got, nullptr))
            break;
        received.append(buffer, int(got));
    }
    return received;
}

#endif
