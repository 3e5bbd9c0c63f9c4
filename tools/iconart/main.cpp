// Draws the single-colour icons of the overlay, popups and toasts: dark glyphs on
// a transparent ground, tinted to the theme at run time. Run it from the source
// root; it writes below resources/.
#include <functional>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Glyph(33, 33, 33);

struct Icon
{
    QString path;
    int size;
    std::function<void(QPainter&, qreal)> draw;
};

QPen Stroke(qreal width)
{
    return QPen(Glyph, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Cross(QPainter& p, qreal s, qreal inset, qreal width)
{
    p.setPen(Stroke(width));
    p.drawLine(QPointF(inset, inset), QPointF(s - inset, s - inset));
    p.drawLine(QPointF(s - inset, inset), QPointF(inset, s - inset));
}

void Ring(QPainter& p, qreal s)
{
    p.setPen(Stroke(s * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
}

const QList<Icon> Icons = {
    {"icons/warning.png", 192, [](QPainter& p, qreal s) {
         QPainterPath triangle;
         triangle.moveTo(s * 0.5, s * 0.1);
         triangle.lineTo(s * 0.92, s * 0.86);
         triangle.lineTo(s * 0.08, s * 0.86);
         triangle.closeSubpath();
         p.setPen(Stroke(s * 0.07));
         p.drawPath(triangle);
         p.setPen(Stroke(s * 0.09));
         p.drawLine(QPointF(s * 0.5, s * 0.38), QPointF(s * 0.5, s * 0.6));
         p.drawPoint(QPointF(s * 0.5, s * 0.74));
     }},
    {"icons/cancel.png", 192, [](QPainter& p, qreal s) { Cross(p, s, s * 0.22, s * 0.1); }},
    {"icons/success.png", 192, [](QPainter& p, qreal s) {
         Ring(p, s);
         p.setPen(Stroke(s * 0.09));
         p.drawPolyline(QPolygonF({QPointF(s * 0.3, s * 0.52), QPointF(s * 0.44, s * 0.66),
                                   QPointF(s * 0.7, s * 0.37)}));
     }},
    {"icons/info.png", 192, [](QPainter& p, qreal s) {
         Ring(p, s);
         p.setPen(Stroke(s * 0.09));
         p.drawLine(QPointF(s * 0.5, s * 0.46), QPointF(s * 0.5, s * 0.7));
         p.drawPoint(QPointF(s * 0.5, s * 0.31));
     }},
    {"icons/window/minimize.png", 32, [](QPainter& p, qreal s) {
         p.setPen(Stroke(s * 0.07));
         p.drawLine(QPointF(s * 0.25, s * 0.55), QPointF(s * 0.75, s * 0.55));
     }},
    {"icons/window/close.png", 32, [](QPainter& p, qreal s) { Cross(p, s, s * 0.27, s * 0.07); }},
    {"logos/mono-icon.png", 192, [](QPainter& p, qreal s) {
         // A display panel with one digit segment row: the program's mark.
         p.setPen(Stroke(s * 0.06));
         p.drawRoundedRect(QRectF(s * 0.08, s * 0.22, s * 0.84, s * 0.56), s * 0.06, s * 0.06);
         p.setPen(Stroke(s * 0.07));
         for (int i = 0; i < 3; ++i) {
             const qreal x = s * (0.22 + 0.2 * i);
             p.drawLine(QPointF(x, s * 0.36), QPointF(x + s * 0.14, s * 0.36));
             p.drawLine(QPointF(x + s * 0.14, s * 0.36), QPointF(x + s * 0.14, s * 0.64));
             p.drawLine(QPointF(x, s * 0.64), QPointF(x + s * 0.14, s * 0.64));
         }
     }},
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    for (const Icon& icon : Icons) {
        QImage image(icon.size, icon.size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        icon.draw(painter, icon.size);
        painter.end();
        const QString file = QStringLiteral("resources/") + icon.path;
        QDir().mkpath(QFileInfo(file).path());
        if (!image.save(file))
            return 1;
    }
    return 0;
}
