#include "apptheme.h"

// Q_OS_WIN comes from here.
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace Platform {

std::optional<bool> appsUseLightTheme()
{
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant value = personalize.value(QStringLiteral("AppsUseLightTheme"));
    if (!value.isValid())
        return std::nullopt;
    return value.toInt() != 0;
#else
    return std::nullopt;
#endif
}

} // namespace Platform
