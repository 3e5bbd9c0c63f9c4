#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The single-colour icon at path tinted with color, made once for each path and colour and
// shared; a null pixmap when the icon does not load, and the untinted icon while color is not set.
QPixmap TintedPixmap(const QString &path, const QColor &color);
