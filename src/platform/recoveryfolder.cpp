#include "recoveryfolder.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/appnames.h"

namespace Platform {

QString recoveryFolder()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QLatin1Char('/') + OrganizationName + QLatin1Char('/') + ApplicationKey
           + QStringLiteral("/recovery");
}

} // namespace Platform
