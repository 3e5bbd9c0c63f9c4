#include "sessionend.h"

#include "platform/logging.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Platform {

void holdSessionEnd(quintptr window, const QString &reason)
{
    qCInfo(lcPlatform).noquote() << "The end of the session is held back:" << reason;
#ifdef Q_OS_WIN
    const HWND hwnd = reinterpret_cast<HWND>(window);
    if (!ShutdownBlockReasonCreate(hwnd, reinterpret_cast<LPCWSTR>(reason.utf16())))
        qCDebug(lcPlatform) << "No reason for the system:" << GetLastError();
#else
    Q_UNUSED(window)
#endif
}

void releaseSessionEnd(quintptr window)
{
    qCInfo(lcPlatform) << "The end of the session is no longer held back";
#ifdef Q_OS_WIN
    const HWND hwnd = reinterpret_cast<HWND>(window);
    ShutdownBlockReasonDestroy(hwnd);
    // Qt keeps a refused end of the session open until a WM_ENDSESSION closes it, which Windows
    // need not send to a program that refused; until then Qt refuses each new end unasked.
    SendMessageW(hwnd, WM_ENDSESSION, FALSE, 0);
#else
    Q_UNUSED(window)
#endif
}

} // namespace Platform
