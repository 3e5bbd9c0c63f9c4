#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

// Writes a 16 x 16 icon into dir: an opaque square of color on a transparent ground.
inline QString WriteTestIcon(const QTemporaryDir &dir, const QString &name, const QColor &color)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x)
            image.setPixelColor(x, y, color);
    }
    const QString path = dir.filePath(name);
    return image.save(path, "PNG") ? path : QString();
}
