#include "tintedpixmap.h"

#include <QPixmapCache>

#include "ui/thememanager.h"

QPixmap TintedPixmap(const QString &path, const QColor &color)
{
    // Each editor page's text fields tint the same few images in the same colour: decoded and
    // tinted once, then shared.
    const QString key = QStringLiteral("tinted:%1:%2")
                            .arg(path, color.isValid() ? color.name(QColor::HexArgb) : QString());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(path);
    if (!pixmap.isNull() && color.isValid())
        ThemeManager::ColorizePixmap(pixmap, color);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
