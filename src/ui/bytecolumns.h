#pragma once

class QColor;
class QPainter;
class QRect;
class QSize;

// The look shared by the views laid out as numbered byte columns: a header band holding each
// column's number over a body band, framed by an outline with a line between columns.
struct ByteColumns
{
    int count = 0;
    int width = 0;
    int headerHeight = 0;

    // Fills the header band and bodyHeight of body below it, as wide as the columns.
    void FillBands(QPainter &painter, int bodyHeight, const QColor &header,
                   const QColor &body) const;
    // The line under the header across the whole area, the outline and the column lines.
    void DrawLines(QPainter &painter, const QSize &area, const QColor &interline,
                   const QColor &outline) const;
    // Each column's number in color, from column firstExtra on in extraColor; only the
    // columns that reach into exposed, since laying out a text costs more than painting it.
    void DrawNumbers(QPainter &painter, int firstExtra, const QColor &color,
                     const QColor &extraColor, const QRect &exposed) const;
};
