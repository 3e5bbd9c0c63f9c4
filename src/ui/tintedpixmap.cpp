#include "tintedpixmap.h"

#include "ui/thememanager.h"

QPixmap TintedPixmap(const QString &path, const QColor &color)
{
    QPixmap pixmap(path);
    if (!pixmap.isNull() && color.isValid())
        ThemeManager::ColorizePixmap(pixmap, color);
    return pixmap;
}
