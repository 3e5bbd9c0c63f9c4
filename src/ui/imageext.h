#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// An image that can be recoloured while keeping its transparency (soft edges included).
class ImageExt : public QImage
{
public:
    explicit ImageExt(const QString &path);
    ~ImageExt() override;

    void Colorize(const QColor &colour);
};
