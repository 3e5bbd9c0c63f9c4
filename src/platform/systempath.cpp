#include "systempath.h"

#include <QDir>
#include <QFileInfo>

namespace Platform {

QString fromSystemPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    return QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath();
}

} // namespace Platform
