#include "outputdrain.h"

#include <QElapsedTimer>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace Platform {

namespace {

constexpr int PollStep = 2;

// Bytes the driver still holds for the line; -1 when it cannot tell.
int queuedOutput(qintptr handle)
{
#ifdef Q_OS_WIN
    COMSTAT status{};
    DWORD errors = 0;
    if (!::ClearCommError(reinterpret_cast<HANDLE>(handle), &errors, &status))
        return -1;
    return int(status.cbOutQue);
#else
    int queued = 0;
    if (::ioctl(int(handle), TIOCOUTQ, &queued) != 0)
        return -1;
    return queued;
#endif
}

} // namespace

bool drainOutput(qintptr handle, int timeoutMs)
{
    if (handle < 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    // tcdrain alone has no time limit; it is only called once the queue is empty, when what
    // it still waits for is the transmitter's own few bytes.
    for (;;) {
        const int queued = queuedOutput(handle);
        if (queued < 0)
            return false;
        if (queued == 0)
            break;
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(PollStep);
    }
#ifdef Q_OS_WIN
    return true;
#else
    return ::tcdrain(int(handle)) == 0;
#endif
}

} // namespace Platform
