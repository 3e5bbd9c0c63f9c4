#include "documentopener.h"

#include <QProcess>
#include <QStringList>

namespace Platform {

bool openDocumentNatively(const QString &nativePath)
{
#ifdef Q_OS_WIN
    // One argument: the path cannot add switches or commands of its own.
    return QProcess::startDetached(QStringLiteral("explorer.exe"),
                                   {QStringLiteral("/open,") + nativePath});
#else
    Q_UNUSED(nativePath)
    return false;
#endif
}

} // namespace Platform
