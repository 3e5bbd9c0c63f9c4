#include "runningmark.h"

// Q_OS_WIN comes from here.
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <QString>

#include "logging.h"
#endif

namespace Platform {

void markProgramRunning()
{
#ifdef Q_OS_WIN
    // The installer and the uninstaller look for both names. The handles stay open until the
    // process ends, on purpose.
    for (const wchar_t *name :
         {L"Local\\" DALMIX_RUNNING_MUTEX, L"Global\\" DALMIX_RUNNING_MUTEX}) {
        if (!CreateMutexW(nullptr, FALSE, name)) {
            qCWarning(lcPlatform).noquote()
                << "Cannot create the running mark" << QString::fromWCharArray(name) << "error"
                << GetLastError();
        }
    }
#endif
}

} // namespace Platform
