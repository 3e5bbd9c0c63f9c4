#include "bytecolumns.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

void ByteColumns::FillBands(QPainter &painter, int bodyHeight, const QColor &header,
                            const QColor &body) const
{
    painter.fillRect(QRect(0, 0, width * count, headerHeight), header);
    painter.fillRect(QRect(0, headerHeight, width * count, bodyHeight), body);
}

void ByteColumns::DrawLines(QPainter &painter, const QSize &area, const QColor &interline,
                            const QColor &outline) const
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(interline, 1));
    painter.drawLine(0, headerHeight, area.width(), headerHeight);

    painter.setPen(QPen(outline, 1));
    painter.drawRect(0, 0, width * count - 1, area.height() - 1);
    for (int i = 1; i < count; ++i)
        painter.drawLine(width * i, 0, width * i, area.height());
}

void ByteColumns::DrawNumbers(QPainter &painter, int firstExtra, const QColor &color,
                              const QColor &extraColor, const QRect &exposed) const
{
    for (int c = 0; c < count; ++c) {
        const QRect cell(width * c, 0, width, headerHeight);
        if (!cell.intersects(exposed))
            continue;
        painter.setPen(QPen(c < firstExtra ? color : extraColor, 1));
        painter.drawText(cell, Qt::AlignCenter, QString::number(c));
    }
}
