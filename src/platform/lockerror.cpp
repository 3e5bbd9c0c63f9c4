#include "lockerror.h"

namespace Platform {

QString lockErrorText(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another instance holds it");
    case QLockFile::PermissionError:
        return QStringLiteral("no permission to create it");
    default:
        return QStringLiteral("unknown error");
    }
}

} // namespace Platform
