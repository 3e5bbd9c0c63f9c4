#include "imageext.h"

#include "ui/logging.h"

ImageExt::ImageExt(const QString &path)
    : QImage(path)
{
    if (isNull() && !path.isEmpty())
        qCWarning(lcUi) << "Cannot read the image" << path;
}

ImageExt::~ImageExt() = default;

void ImageExt::Colorize(const QColor &colour)
{
    if (isNull())
        return;
    // Straight (not premultiplied) alpha, so a pixel's own alpha can be kept as it is.
    if (format() != QImage::Format_ARGB32)
        QImage::operator=(convertToFormat(QImage::Format_ARGB32));
    const int red = colour.red();
    const int green = colour.green();
    const int blue = colour.blue();
    for (int y = 0; y < height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(scanLine(y));
        for (int x = 0; x < width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha > 0)
                line[x] = qRgba(red, green, blue, alpha);
        }
    }
}
