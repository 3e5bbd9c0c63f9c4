#include "osversion.h"

#include <QString>
#include <QSysInfo>

namespace Platform {

bool needsPlainWindowFlags()
{
#ifdef Q_OS_WIN
    return QSysInfo::productVersion() != QLatin1String("10");
#else
    return false;
#endif
}

} // namespace Platform
