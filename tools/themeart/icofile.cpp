#include "icofile.h"

#include <QBuffer>
#include <QDataStream>

QByteArray IcoFile(const QList<QImage> &images)
{
    QList<QByteArray> encoded;
    for (const QImage &image : images) {
        if (image.isNull() || image.width() > 256 || image.height() > 256)
            return QByteArray();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            return QByteArray();
        encoded.append(png);
    }

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    constexpr quint32 HeaderSize = 6;
    constexpr quint32 EntrySize = 16;
    out << quint16(0) << quint16(1) << quint16(images.size()); // reserved, type icon, count
    quint32 offset = HeaderSize + EntrySize * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        // A size of 256 is written as 0.
        out << quint8(images.at(i).width() & 0xFF) << quint8(images.at(i).height() & 0xFF)
            << quint8(0) << quint8(0)    // no palette, reserved
            << quint16(1) << quint16(32) // planes, bits per pixel
            << quint32(encoded.at(i).size()) << offset;
        offset += quint32(encoded.at(i).size());
    }
    for (const QByteArray &png : encoded)
        out.writeRawData(png.constData(), png.size());
    return file;
}
