// Writes the theme sheets and every picture the program compiles in:
//   themeart <source folder>
// The sheets come from theme.css.in and the two palettes beside this file; the pictures
// are drawn here, single-colour ones as light glyphs on a transparent ground (the program
// recolours every pixel that is not transparent).

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QVector>

#include <cmath>
#include <functional>

#include "icofile.h"
#include "themetemplate.h"

namespace {

const QColor Glyph(250, 250, 250);
constexpr int IconSize = 64;

QString g_root;
int g_failures = 0;

void fail(const QString &message)
{
    QTextStream(stderr) << message << '\n';
    ++g_failures;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(QStringLiteral("cannot read ") + path);
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

void writeSheets()
{
    const QString tool = g_root + QStringLiteral("/tools/themeart/");
    const QString sheet = readText(tool + QStringLiteral("theme.css.in"));
    const QMap<QString, QString> dark =
        ParsePalette(readText(tool + QStringLiteral("dark.palette")));
    const QMap<QString, QString> light =
        ParsePalette(readText(tool + QStringLiteral("light.palette")));
    if (dark.keys() != light.keys())
        fail(QStringLiteral("the two palettes name different colours"));
    for (const auto &palette : {dark, light}) {
        QStringList missing;
        const QString text = ExpandTemplate(sheet, palette, &missing);
        if (!missing.isEmpty())
            fail(QStringLiteral("palette lacks ") + missing.join(QLatin1Char(' ')));
        QFile file(g_root + QStringLiteral("/resources/themes/") + palette.value("name")
                   + QStringLiteral(".css"));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            fail(QStringLiteral("cannot write ") + file.fileName());
    }
}

// Draws a picture of the given size on a fully transparent ground.
QImage render(QSize size, const std::function<void(QPainter &)> &draw)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 0));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    // Straight alpha with black where nothing is drawn, so "transparent" is exact.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                line[x] = 0;
        }
    }
    return image;
}

void save(const QString &path, QSize size, const std::function<void(QPainter &)> &draw)
{
    const QImage image = render(size, draw);
    const QString file = g_root + QStringLiteral("/resources/") + path;
    QDir().mkpath(QFileInfo(file).path());
    if (!image.save(file, "PNG"))
        fail(QStringLiteral("cannot write ") + file);
}

void icon(const QString &path, const std::function<void(QPainter &)> &draw)
{
    save(path, QSize(IconSize, IconSize), draw);
}

// The same drawing (in IconSize units) at a size the forms rely on.
void icon(const QString &path, int size, const std::function<void(QPainter &)> &draw)
{
    save(path, QSize(size, size), [size, &draw](QPainter &p) {
        p.scale(qreal(size) / IconSize, qreal(size) / IconSize);
        draw(p);
    });
}

// The Windows icon: the same drawing (in 256 units) at each size Explorer and the taskbar
// choose from.
void writeIco(const QString &path, const std::function<void(QPainter &)> &draw)
{
    QList<QImage> images;
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
        images.append(render(QSize(size, size), [size, &draw](QPainter &p) {
            p.scale(size / 256.0, size / 256.0);
            draw(p);
        }));
    }
    const QByteArray bytes = IcoFile(images);
    QFile file(g_root + QStringLiteral("/resources/") + path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write ") + file.fileName());
}

QPen stroke(qreal width, const QColor &colour = Glyph)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void text(QPainter &painter, const QRectF &area, const QString &glyph, int pixelSize,
          bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    QPainterPath path;
    path.addText(0, 0, font, glyph);
    const QRectF bounds = path.boundingRect();
    painter.save();
    painter.translate(area.center() - bounds.center());
    painter.fillPath(path, Glyph);
    painter.restore();
}

// A glyph cut out of a filled shape: the shape in the glyph colour, the glyph transparent.
void badge(QPainter &painter, const QPainterPath &shape, const std::function<void(QPainter &)> &cut)
{
    painter.fillPath(shape, Glyph);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    cut(painter);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QPainterPath circle(qreal margin = 4)
{
    QPainterPath path;
    path.addEllipse(QRectF(margin, margin, IconSize - 2 * margin, IconSize - 2 * margin));
    return path;
}

QPainterPath polygon(const QVector<QPointF> &points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

void cross(QPainter &painter, qreal margin, qreal width)
{
    painter.setPen(stroke(width));
    painter.drawLine(QPointF(margin, margin), QPointF(IconSize - margin, IconSize - margin));
    painter.drawLine(QPointF(IconSize - margin, margin), QPointF(margin, IconSize - margin));
}

void tick(QPainter &painter, qreal width, qreal scale = 1, QPointF offset = QPointF())
{
    painter.setPen(stroke(width));
    const QPointF points[] = {QPointF(14, 33) * scale + offset, QPointF(27, 46) * scale + offset,
                              QPointF(51, 19) * scale + offset};
    painter.drawPolyline(points, 3);
}

// An arrow pointing right, turned by angle degrees about the centre.
void arrow(QPainter &painter, qreal angle, qreal size = IconSize)
{
    painter.save();
    painter.translate(size / 2, size / 2);
    painter.rotate(angle);
    painter.scale(size / IconSize, size / IconSize);
    painter.setPen(stroke(7));
    painter.drawLine(QPointF(-22, 0), QPointF(18, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Glyph);
    painter.drawPolygon(QPolygonF({QPointF(26, 0), QPointF(6, -16), QPointF(6, 16)}));
    painter.restore();
}

void curvedArrow(QPainter &painter, bool mirrored)
{
    painter.save();
    if (mirrored) {
        painter.translate(IconSize, 0);
        painter.scale(-1, 1);
    }
    painter.setPen(stroke(6));
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(18, 26);
    path.lineTo(40, 26);
    path.cubicTo(58, 26, 58, 54, 40, 54);
    path.lineTo(24, 54);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Glyph);
    painter.drawPolygon(QPolygonF({QPointF(6, 26), QPointF(22, 13), QPointF(22, 39)}));
    painter.restore();
}

void page(QPainter &painter)
{
    painter.setPen(stroke(5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF(
        {QPointF(14, 6), QPointF(38, 6), QPointF(50, 18), QPointF(50, 58), QPointF(14, 58)}));
    painter.drawPolyline(QPolygonF({QPointF(38, 6), QPointF(38, 18), QPointF(50, 18)}));
}

void floppy(QPainter &painter)
{
    QPainterPath body =
        polygon({QPointF(8, 8), QPointF(46, 8), QPointF(56, 18), QPointF(56, 56), QPointF(8, 56)});
    badge(painter, body, [](QPainter &p) {
        p.fillRect(QRectF(18, 8, 22, 14), Qt::black);
        p.fillRect(QRectF(16, 34, 32, 22), Qt::black);
    });
    painter.fillRect(QRectF(32, 11, 5, 8), Glyph);
}

void gear(QPainter &painter)
{
    QPainterPath path;
    const QPointF centre(IconSize / 2.0, IconSize / 2.0);
    for (int i = 0; i < 8; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(i * 45);
        painter.fillRect(QRectF(-5, -28, 10, 12), Glyph);
        painter.restore();
    }
    path.addEllipse(centre, 19, 19);
    badge(painter, path, [&](QPainter &p) {
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(centre, 8, 8);
    });
}

void sliders(QPainter &painter)
{
    painter.setPen(stroke(5));
    const qreal rows[] = {16, 32, 48};
    const qreal knobs[] = {40, 20, 34};
    for (int i = 0; i < 3; ++i) {
        painter.drawLine(QPointF(8, rows[i]), QPointF(56, rows[i]));
        painter.setBrush(Glyph);
        painter.drawEllipse(QPointF(knobs[i], rows[i]), 6, 6);
    }
}

void windowFrame(QPainter &painter, const QRectF &frame, qreal width)
{
    painter.setPen(stroke(width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.drawLine(frame.topLeft() + QPointF(0, width), frame.topRight() + QPointF(0, width));
}

void powerSign(QPainter &painter, bool on)
{
    painter.setPen(stroke(7));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(10, 12, 44, 44), 120 * 16, -240 * 16 - 0);
    painter.drawLine(QPointF(32, 6), QPointF(32, 32));
    if (!on) {
        painter.setPen(stroke(4));
        painter.drawLine(QPointF(6, 58), QPointF(58, 6));
    }
}

void drawIcons()
{
    const QString dir = QStringLiteral("icons/");
    icon(dir + "add.png", [](QPainter &p) {
        p.setPen(stroke(8));
        p.drawLine(QPointF(32, 10), QPointF(32, 54));
        p.drawLine(QPointF(10, 32), QPointF(54, 32));
    });
    icon(dir + "cancel.png", 192, [](QPainter &p) { cross(p, 16, 7); });
    icon(dir + "close_white.png", [](QPainter &p) { cross(p, 16, 7); });
    icon(dir + "checked.png", [](QPainter &p) { tick(p, 8); });
    icon(dir + "notchecked.png", [](QPainter &p) { cross(p, 16, 8); });
    icon(dir + "delete.png", [](QPainter &p) {
        p.setPen(stroke(5));
        p.drawLine(QPointF(10, 14), QPointF(54, 14));
        p.drawLine(QPointF(26, 8), QPointF(38, 8));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(
            QPolygonF({QPointF(16, 20), QPointF(48, 20), QPointF(45, 57), QPointF(19, 57)}));
        p.drawLine(QPointF(27, 28), QPointF(27, 49));
        p.drawLine(QPointF(37, 28), QPointF(37, 49));
    });
    const auto letterIn = [](const QString &glyph) {
        return [glyph](QPainter &p) {
            badge(p, circle(),
                  [&](QPainter &q) { text(q, QRectF(0, 0, IconSize, IconSize), glyph, 40); });
        };
    };
    icon(dir + "info.png", letterIn(QStringLiteral("i")));
    icon(dir + "question.png", letterIn(QStringLiteral("?")));
    icon(dir + "critical.png", [](QPainter &p) {
        QVector<QPointF> octagon;
        for (int i = 0; i < 8; ++i) {
            const qreal angle = (22.5 + 45 * i) * M_PI / 180;
            octagon << QPointF(32 + 29 * std::cos(angle), 32 + 29 * std::sin(angle));
        }
        badge(p, polygon(octagon), [](QPainter &q) {
            q.setPen(stroke(7, Qt::black));
            q.drawLine(QPointF(22, 22), QPointF(42, 42));
            q.drawLine(QPointF(42, 22), QPointF(22, 42));
        });
    });
    icon(dir + "warning.png", 192, [](QPainter &p) {
        badge(p, polygon({QPointF(32, 4), QPointF(61, 58), QPointF(3, 58)}), [](QPainter &q) {
            q.setPen(stroke(7, Qt::black));
            q.drawLine(QPointF(32, 22), QPointF(32, 38));
            q.setPen(Qt::NoPen);
            q.setBrush(Qt::black);
            q.drawEllipse(QPointF(32, 48), 4.5, 4.5);
        });
    });
    icon(dir + "success.png", [](QPainter &p) {
        badge(p, circle(), [](QPainter &q) {
            q.setPen(stroke(7, Qt::black));
            const QPointF points[] = {QPointF(18, 33), QPointF(28, 43), QPointF(46, 22)};
            q.drawPolyline(points, 3);
        });
    });
    icon(dir + "letter.png",
         [](QPainter &p) { text(p, QRectF(0, 0, IconSize, IconSize), QStringLiteral("A"), 50); });
    icon(dir + "refresh.png", [](QPainter &p) {
        p.setPen(stroke(7));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(12, 12, 40, 40), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Glyph);
        p.drawPolygon(QPolygonF({QPointF(36, 4), QPointF(52, 14), QPointF(36, 26)}));
    });
    icon(dir + "send.png", 192, [](QPainter &p) {
        badge(p, polygon({QPointF(4, 28), QPointF(60, 6), QPointF(42, 58), QPointF(30, 36)}),
              [](QPainter &q) {
                  q.setPen(stroke(4, Qt::black));
                  q.drawLine(QPointF(30, 36), QPointF(60, 6));
              });
    });
    icon(dir + "file.png", [](QPainter &p) { page(p); });
    icon(dir + "open.png", [](QPainter &p) {
        p.setPen(stroke(5));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({QPointF(6, 12), QPointF(24, 12), QPointF(30, 18), QPointF(52, 18),
                                 QPointF(52, 52), QPointF(6, 52)}));
        p.setBrush(Glyph);
        p.drawPolygon(
            QPolygonF({QPointF(14, 28), QPointF(60, 28), QPointF(52, 52), QPointF(6, 52)}));
    });
    icon(dir + "save.png", [](QPainter &p) { floppy(p); });
    icon(dir + "saveas.png", [](QPainter &p) {
        p.save();
        p.scale(0.8, 0.8);
        floppy(p);
        p.restore();
        p.setPen(stroke(6));
        p.drawLine(QPointF(36, 58), QPointF(58, 36));
    });
    icon(dir + "undo.png", [](QPainter &p) { curvedArrow(p, false); });
    icon(dir + "redo.png", [](QPainter &p) { curvedArrow(p, true); });
    icon(dir + "settings.png", [](QPainter &p) { gear(p); });
    icon(dir + "preferences.png", [](QPainter &p) { sliders(p); });
    icon(dir + "theme_light.png", [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Glyph);
        p.drawEllipse(QPointF(32, 32), 13, 13);
        p.setPen(stroke(5));
        for (int i = 0; i < 8; ++i) {
            const qreal angle = i * M_PI / 4;
            p.drawLine(QPointF(32 + 20 * std::cos(angle), 32 + 20 * std::sin(angle)),
                       QPointF(32 + 28 * std::cos(angle), 32 + 28 * std::sin(angle)));
        }
    });
    icon(dir + "theme_dark.png", [](QPainter &p) {
        QPainterPath moon;
        moon.addEllipse(QPointF(30, 34), 24, 24);
        QPainterPath bite;
        bite.addEllipse(QPointF(44, 22), 20, 20);
        p.fillPath(moon.subtracted(bite), Glyph);
    });
    icon(dir + "flag_en.png", [](QPainter &p) {
        // St George's cross: a red cross on white, in colour like every flag.
        const QRectF flag(2, 12, 60, 40);
        p.fillRect(flag, QColor(0xF5, 0xF5, 0xF5));
        p.fillRect(QRectF(27, 12, 10, 40), QColor(0xCE, 0x11, 0x24));
        p.fillRect(QRectF(2, 27, 60, 10), QColor(0xCE, 0x11, 0x24));
    });
    icon(dir + "flag_pl.png", [](QPainter &p) {
        p.fillRect(QRectF(2, 12, 60, 20), QColor(0xF5, 0xF5, 0xF5));
        p.fillRect(QRectF(2, 32, 60, 20), QColor(0xDC, 0x14, 0x3C));
    });
    icon(dir + "window/close.png", 32, [](QPainter &p) { cross(p, 18, 4); });
    icon(dir + "window/minimize.png", 32, [](QPainter &p) {
        p.setPen(stroke(4));
        p.drawLine(QPointF(18, 40), QPointF(46, 40));
    });
    icon(dir + "window/maximize.png",
         [](QPainter &p) { windowFrame(p, QRectF(18, 18, 28, 28), 4); });
    icon(dir + "window/restore.png", [](QPainter &p) {
        p.setPen(stroke(4));
        p.drawPolyline(QPolygonF(
            {QPointF(24, 18), QPointF(24, 14), QPointF(50, 14), QPointF(50, 40), QPointF(46, 40)}));
        windowFrame(p, QRectF(14, 24, 26, 26), 4);
    });
}

// The program's icon as shapes on a 256-unit square: the about picture's blue ground around a
// display panel whose middle row of LEDs is lit. One list serves the PNGs and the SVG.
struct IconShape
{
    QRectF box;
    qreal radius;  // of the corners; negative: an ellipse in box
    QColor colour; // invalid: the ground's gradient
};

constexpr int ProgramIconUnits = 256;
const QColor GroundFrom(0x1A, 0x23, 0x7E);
const QColor GroundTo(0x0D, 0x47, 0xA1);

QVector<IconShape> programIconShapes()
{
    QVector<IconShape> shapes{{QRectF(16, 16, 224, 224), 44, QColor()},
                              {QRectF(36, 78, 184, 100), 16, QColor(0x12, 0x12, 0x12)}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 7; ++column) {
            const bool lit = row == 1 || column % 3 == 0;
            shapes.append({QRectF(54 + column * 22, 96 + row * 24, 16, 16), -1,
                           lit ? QColor(0xFF, 0x3D, 0x00) : QColor(0x4A, 0x16, 0x10)});
        }
    }
    return shapes;
}

void drawProgramIcon(QPainter &p)
{
    QLinearGradient ground(0, 0, ProgramIconUnits, ProgramIconUnits);
    ground.setColorAt(0, GroundFrom);
    ground.setColorAt(1, GroundTo);
    p.setPen(Qt::NoPen);
    for (const IconShape &shape : programIconShapes()) {
        p.setBrush(shape.colour.isValid() ? QBrush(shape.colour) : QBrush(ground));
        if (shape.radius < 0)
            p.drawEllipse(shape.box);
        else
            p.drawRoundedRect(shape.box, shape.radius, shape.radius);
    }
}

QString programIconSvg()
{
    const auto number = [](qreal value) { return QString::number(value, 'g', 6); };
    QString svg =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                       "viewBox=\"0 0 %1 %1\">\n"
                       "<defs><linearGradient id=\"ground\" gradientUnits=\"userSpaceOnUse\" "
                       "x1=\"0\" y1=\"0\" x2=\"%1\" y2=\"%1\">"
                       "<stop offset=\"0\" stop-color=\"%2\"/><stop offset=\"1\" "
                       "stop-color=\"%3\"/></linearGradient></defs>\n")
            .arg(ProgramIconUnits)
            .arg(GroundFrom.name(), GroundTo.name());
    for (const IconShape &shape : programIconShapes()) {
        const QString fill = shape.colour.isValid() ? shape.colour.name()
                                                    : QStringLiteral("url(#ground)");
        const QRectF &box = shape.box;
        if (shape.radius < 0) {
            svg +=
                QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>\n")
                    .arg(number(box.center().x()), number(box.center().y()),
                         number(box.width() / 2), number(box.height() / 2), fill);
        } else {
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
                                  "fill=\"%6\"/>\n")
                       .arg(number(box.x()), number(box.y()), number(box.width()),
                            number(box.height()), number(shape.radius), fill);
        }
    }
    return svg + QStringLiteral("</svg>\n");
}

// The icon at every size a desktop's icon theme looks for, and a scalable copy.
void drawProgramIcons()
{
    const QString folder = QStringLiteral("logos/hicolor/");
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        save(folder + QStringLiteral("%1x%1/apps/dalmix3.png").arg(size), QSize(size, size),
             [size](QPainter &p) {
                 p.scale(qreal(size) / ProgramIconUnits, qreal(size) / ProgramIconUnits);
                 drawProgramIcon(p);
             });
    }
    const QString svg = g_root + QStringLiteral("/resources/") + folder
                        + QStringLiteral("scalable/apps/dalmix3.svg");
    QDir().mkpath(QFileInfo(svg).path());
    QFile file(svg);
    if (!file.open(QIODevice::WriteOnly) || file.write(programIconSvg().toUtf8()) < 0)
        fail(QStringLiteral("cannot write ") + svg);
    writeIco(QStringLiteral("logos/dalmix3.ico"), drawProgramIcon);
}

void drawLogos()
{
    icon(QStringLiteral("logos/mono-icon.png"), 192, [](QPainter &p) {
        // A display panel with a row of LED dots.
        badge(
            p,
            [] {
                QPainterPath path;
                path.addRoundedRect(QRectF(4, 14, 56, 36), 6, 6);
                return path;
            }(),
            [](QPainter &q) {
                q.setPen(Qt::NoPen);
                q.setBrush(Qt::black);
                for (int i = 0; i < 5; ++i)
                    q.drawEllipse(QPointF(14 + i * 9, 32), 3.2, 3.2);
            });
    });
    save(QStringLiteral("logos/about.png"), QSize(501, 281), [](QPainter &p) {
        QLinearGradient ground(0, 0, 501, 281);
        ground.setColorAt(0, QColor(0x1A, 0x23, 0x7E));
        ground.setColorAt(1, QColor(0x0D, 0x47, 0xA1));
        p.fillRect(QRect(0, 0, 501, 281), ground);
        // A dot-matrix display showing a weight: "12.34" in a 5 x 7 font, lit in red.
        const char *const digits[] = {
            "..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.", // 1
            ".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####", // 2
            ".....", ".....", ".....", ".....", ".....", ".##..", ".##..", // .
            ".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###.", // 3
            "...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.", // 4
        };
        const auto lit = [&](int row, int column) {
            const int line = row - 1;
            const int glyph = (column - 8) / 6;
            const int x = (column - 8) % 6;
            if (line < 0 || line > 6 || column < 8 || glyph > 4 || x > 4)
                return false;
            return digits[glyph * 7 + line][x] == '#';
        };
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 40; ++column) {
                p.setPen(Qt::NoPen);
                p.setBrush(lit(row, column) ? QColor(0xF5, 0x22, 0x22) : QColor(255, 255, 255, 28));
                p.drawEllipse(QPointF(20 + column * 12, 170 + row * 11), 3.5, 3.5);
            }
        }
    });
}

void drawSpecialCharacters()
{
    const QString dir = QStringLiteral("adchars/");
    icon(dir + "arrowRight.png", [](QPainter &p) { arrow(p, 0); });
    icon(dir + "arrowLeft.png", [](QPainter &p) { arrow(p, 180); });
    icon(dir + "arrowDown.png", [](QPainter &p) { arrow(p, 90); });
    icon(dir + "arrowUp.png", [](QPainter &p) { arrow(p, 270); });
    const auto character = [](const QString &glyph, int size) {
        return
            [glyph, size](QPainter &p) { text(p, QRectF(0, 0, IconSize, IconSize), glyph, size); };
    };
    icon(dir + "euro.png", 72, character(QStringLiteral("\u20AC"), 52));
    icon(dir + "pound.png", 72, character(QStringLiteral("\u00A3"), 52));
    icon(dir + "degree.png", [](QPainter &p) {
        p.setPen(stroke(7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(24, 22), 12, 12);
    });
    icon(dir + "pause.png", [](QPainter &p) {
        p.fillRect(QRectF(16, 12, 11, 40), Glyph);
        p.fillRect(QRectF(37, 12, 11, 40), Glyph);
    });
    icon(dir + "clear.png", [](QPainter &p) {
        badge(p,
              polygon({QPointF(4, 32), QPointF(20, 12), QPointF(60, 12), QPointF(60, 52),
                       QPointF(20, 52)}),
              [](QPainter &q) {
                  q.setPen(stroke(6, Qt::black));
                  q.drawLine(QPointF(29, 22), QPointF(49, 42));
                  q.drawLine(QPointF(49, 22), QPointF(29, 42));
              });
    });
    icon(dir + "temperature.png", [](QPainter &p) {
        p.setPen(stroke(6));
        p.setBrush(Qt::NoBrush);
        QPainterPath tube;
        tube.addRoundedRect(QRectF(24, 4, 16, 40), 8, 8);
        p.drawPath(tube);
        p.setPen(Qt::NoPen);
        p.setBrush(Glyph);
        p.drawEllipse(QPointF(32, 48), 12, 12);
        p.fillRect(QRectF(29, 18, 6, 28), Glyph);
    });
    icon(dir + "power_on.png", [](QPainter &p) { powerSign(p, true); });
    icon(dir + "power_off.png", [](QPainter &p) { powerSign(p, false); });
}

struct ThemeColours
{
    QString folder;
    QColor ground;
    QColor frame;
    QColor text;
    QColor disabled;
};

void drawIndicators(const ThemeColours &theme)
{
    const QColor accent(0x44, 0x8A, 0xFF);
    const QColor accentPressed(0x3d, 0x7d, 0xe7);
    const QString dir = QStringLiteral("themes/") + theme.folder + QLatin1Char('/');
    struct State
    {
        const char *name;
        QColor frame;
        QColor fill;
        qreal width;
    };
    const State states[] = {{"normal", theme.frame, accent, 1},
                            {"hover", accent, QColor(0x5b, 0x93, 0xff), 1.5},
                            {"pressed", accentPressed, accentPressed, 2}};
    for (const State &state : states) {
        for (const bool checked : {false, true}) {
            const QString name = QStringLiteral("checkbox_") + state.name
                                 + (checked ? QStringLiteral("_checked") : QString())
                                 + QStringLiteral(".png");
            save(dir + name, QSize(15, 15), [&](QPainter &p) {
                const QRectF box(0.5 + state.width / 2, 0.5 + state.width / 2, 14 - state.width,
                                 14 - state.width);
                p.setPen(QPen(checked ? state.fill : state.frame, state.width));
                p.setBrush(checked ? state.fill : theme.ground);
                p.drawRoundedRect(box, 2, 2);
                if (checked) {
                    p.setPen(stroke(2, QColor(0xFE, 0xFE, 0xFE)));
                    const QPointF points[] = {QPointF(3.5, 7.5), QPointF(6.2, 10.2),
                                              QPointF(11.5, 4.5)};
                    p.drawPolyline(points, 3);
                }
            });
        }
    }
    struct ArrowState
    {
        const char *suffix;
        QColor colour;
    };
    const ArrowState arrowStates[] = {{"", theme.text},
                                      {"_hover", accent},
                                      {"_pressed", accentPressed},
                                      {"_disabled", theme.disabled}};
    for (const ArrowState &state : arrowStates) {
        for (const bool up : {true, false}) {
            const QString name = QStringLiteral("arrow_") + (up ? "up" : "down") + state.suffix
                                 + QStringLiteral(".png");
            save(dir + name, QSize(192, 192), [&](QPainter &p) {
                QPolygonF chevron({QPointF(28, 128), QPointF(96, 60), QPointF(164, 128)});
                if (!up)
                    chevron = QTransform(1, 0, 0, -1, 0, 192).map(chevron);
                QPen pen(state.colour, 30);
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                p.setPen(pen);
                p.drawPolyline(chevron);
            });
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: themeart <source folder>\n";
        return 2;
    }
    g_root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    writeSheets();
    drawIcons();
    drawLogos();
    drawProgramIcons();
    drawSpecialCharacters();
    drawIndicators({QStringLiteral("dark"), QColor(0x21, 0x21, 0x21), QColor(0xA8, 0xA8, 0xA8),
                    QColor(0xFE, 0xFE, 0xFE), QColor(0x66, 0x66, 0x66)});
    drawIndicators({QStringLiteral("light"), QColor(0xF4, 0xF4, 0xF4), QColor(0x77, 0x77, 0x77),
                    QColor(0x21, 0x21, 0x21), QColor(0xC0, 0xC0, 0xC0)});
    return g_failures == 0 ? 0 : 1;
}
