#include "widgetbytepickertab.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "ui/accessible/accessiblefactories.h"
#include "ui/accessible/accessiblefocus.h"
#include "ui/hovertracker.h"
#include "ui/imageext.h"

namespace {
constexpr int ImageSize = 16;

QString HexNumber(int value)
{
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(2, '0').toUpper();
}
} // namespace

WidgetBytePickerTab::WidgetBytePickerTab(QWidget *parent)
    : QWidget(parent)
{
    InstallAccessibleFactories();
    setFocusPolicy(Qt::StrongFocus);
    auto *hover = new HoverTracker(this);
    const auto hoverCell = [this](const QPoint &pos) { SetHoverIndex(CellAt(pos)); };
    connect(hover, &HoverTracker::Entered, this, hoverCell);
    connect(hover, &HoverTracker::Moved, this, hoverCell);
    connect(hover, &HoverTracker::Left, this, &WidgetBytePickerTab::HoverLeft);
}

void WidgetBytePickerTab::SetCurrent(int cell)
{
    if (cell < -1 || cell >= CellCount || cell == m_currentIndex)
        return;
    m_currentIndex = cell;
    update();
    AnnounceCurrent();
}

void WidgetBytePickerTab::AnnounceCurrent()
{
    AnnounceFocusedChild(this, m_currentIndex);
}

QString WidgetBytePickerTab::CellCharacter(int value)
{
    // DEL has no glyph of its own: a font would draw its missing-glyph box.
    if (value == 0x7F)
        return QStringLiteral("DEL");
    return HasCharacter(value) ? QString(QChar(value)) : QString();
}

QString WidgetBytePickerTab::SpokenCharacter(int value)
{
    return value == 0x20 ? tr("space") : CellCharacter(value);
}

QString WidgetBytePickerTab::SpokenShown(int value, const QMap<int, QString> &images)
{
    const auto image = images.constFind(value);
    if (image == images.constEnd())
        return SpokenCharacter(value);
    // The display's own symbols, by their picture's file.
    static const QMap<QString, const char *> names{
        {QStringLiteral("arrowRight.png"), QT_TR_NOOP("right arrow")},
        {QStringLiteral("arrowLeft.png"), QT_TR_NOOP("left arrow")},
        {QStringLiteral("arrowDown.png"), QT_TR_NOOP("down arrow")},
        {QStringLiteral("arrowUp.png"), QT_TR_NOOP("up arrow")},
        {QStringLiteral("power_on.png"), QT_TR_NOOP("power on")},
        {QStringLiteral("power_off.png"), QT_TR_NOOP("power off")},
    };
    const char *name = names.value(image.value().section(QLatin1Char('/'), -1));
    return name ? tr(name) : QString();
}

QString WidgetBytePickerTab::CellName(int cell) const
{
    return ValueName(m_offset + cell, m_images);
}

QString WidgetBytePickerTab::ValueName(int value, const QMap<int, QString> &images)
{
    const QString hex = HexNumber(value);
    const QString character = SpokenShown(value, images);
    if (character.isEmpty())
        return tr("%1, %2").arg(value).arg(hex);
    return tr("%1, %2, %3").arg(value).arg(hex, character);
}

void WidgetBytePickerTab::keyPressEvent(QKeyEvent *event)
{
    // Cells run down the columns: a row is one value, a column Rows values. The keys move
    // over the values of both pages; a move off the page turns the page.
    const int current = qMax(m_currentIndex, 0);
    int value = m_offset + current;
    switch (event->key()) {
    case Qt::Key_Up:
        value -= 1;
        break;
    case Qt::Key_Down:
        value += 1;
        break;
    case Qt::Key_Left:
        value -= Rows;
        break;
    case Qt::Key_Right:
        value += Rows;
        break;
    case Qt::Key_PageUp:
        value -= CellCount;
        break;
    case Qt::Key_PageDown:
        value += CellCount;
        break;
    case Qt::Key_Home:
        value = m_offset;
        break;
    case Qt::Key_End:
        value = m_offset + CellCount - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_currentIndex >= 0)
            emit Clicked(m_offset + m_currentIndex);
        return;
    default:
        // Escape and the rest go on to the popup.
        QWidget::keyPressEvent(event);
        return;
    }
    if (value < 0 || value >= ValueCount)
        return;
    const int offset = value - value % CellCount;
    if (offset != m_offset) {
        // The cell first, so that the page is announced on the cell it lands on.
        m_currentIndex = value % CellCount;
        SetOffset(offset);
        emit OffsetMoved(offset);
        return;
    }
    SetCurrent(value % CellCount);
}

void WidgetBytePickerTab::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Qt reports the grid's own focus after this event; the cell follows it.
    QTimer::singleShot(0, this, &WidgetBytePickerTab::AnnounceCurrent);
}

void WidgetBytePickerTab::SetMap(const QMap<int, QString> &images)
{
    m_images = images;
}

void WidgetBytePickerTab::SetHex(bool hex)
{
    m_hex = hex;
    update();
}

void WidgetBytePickerTab::SetOffset(int offset)
{
    const bool moved = offset != m_offset;
    m_offset = offset;
    update();
    // The current cell now stands for another value. The grid is read afresh, as a list a
    // reader has not met yet, so that the reader names the new page before the cell.
    if (moved) {
        RenewAccessible(this);
        AnnounceCurrent();
    }
}

int WidgetBytePickerTab::CellAt(const QPoint &pos) const
{
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= width() || pos.y() >= height())
        return -1;
    return (pos.x() / m_cellWidth) * Rows + pos.y() / m_cellHeight;
}

QRect WidgetBytePickerTab::CellRect(int cell) const
{
    return QRect((cell / Rows) * m_cellWidth, (cell % Rows) * m_cellHeight, m_cellWidth,
                 m_cellHeight);
}

QString WidgetBytePickerTab::CellNumber(int value) const
{
    return m_hex ? HexNumber(value) : QString::number(value);
}

void WidgetBytePickerTab::DrawImage(QPainter &painter, const QRect &area, const QString &path,
                                    const QColor &color)
{
    ImageExt image(path);
    if (image.isNull())
        return;
    image.Colorize(color);
    const QRect target(area.x() + (area.width() - ImageSize) / 2,
                       area.y() + (area.height() - ImageSize) / 2, ImageSize, ImageSize);
    painter.drawImage(target, image);
}

QSize WidgetBytePickerTab::sizeHint() const
{
    return QSize(Columns * m_cellWidth, Rows * m_cellHeight);
}

QSize WidgetBytePickerTab::minimumSizeHint() const
{
    return sizeHint();
}

void WidgetBytePickerTab::SetHoverIndex(int index)
{
    if (m_hoverIndex == index)
        return;
    m_hoverIndex = index;
    update();
}

void WidgetBytePickerTab::HoverLeft(const QPoint &pos)
{
    m_pressed = false;
    SetHoverIndex(CellAt(pos));
}

void WidgetBytePickerTab::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const int cell = CellAt(event->pos());
    if (cell < 0)
        return;
    m_pressedIndex = cell;
    m_pressed = true;
    update();
}

void WidgetBytePickerTab::mouseReleaseEvent(QMouseEvent *event)
{
    const int cell = CellAt(event->pos());
    if (m_pressedIndex >= 0 && cell == m_pressedIndex)
        emit Clicked(m_offset + cell);
    m_hoverIndex = cell;
    m_pressedIndex = -1;
    m_pressed = false;
    update();
}

void WidgetBytePickerTab::mouseMoveEvent(QMouseEvent *event)
{
    SetHoverIndex(CellAt(event->pos()));
}

void WidgetBytePickerTab::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QFont font(QStringLiteral("Verdana"), 10, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::NoPen);

    if (m_hoverIndex >= 0) {
        if (m_pressed) {
            const QColor color = m_hoverIndex == m_pressedIndex ? m_pressedColor
                                                                : m_pressedNoHoverColor;
            if (m_pressedIndex >= 0)
                painter.fillRect(CellRect(m_pressedIndex), color);
        } else {
            painter.fillRect(CellRect(m_hoverIndex), m_hoverColor);
        }
    }

    const int half = m_cellWidth / 2;
    for (int i = 0; i < CellCount; ++i) {
        const int value = m_offset + i;
        const QRect cell = CellRect(i);
        const QRect numberRect(cell.x(), cell.y(), half, cell.height());
        const QRect characterRect(cell.x() + half, cell.y(), half, cell.height());

        painter.setPen(m_textNormalColor);
        painter.drawText(numberRect, Qt::AlignCenter, CellNumber(value));

        const auto image = m_images.constFind(value);
        if (image != m_images.constEnd()) {
            DrawImage(painter, characterRect, image.value(), m_textCharacterColor);
        } else if (const QString character = CellCharacter(value); !character.isEmpty()) {
            painter.setPen(m_textCharacterColor);
            painter.drawText(characterRect, Qt::AlignCenter, character);
        }
    }

    if (hasFocus() && m_currentIndex >= 0) {
        // The keyboard's cell: an outline in the numbers' colour, inside the grid lines.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_textNormalColor, 2));
        painter.drawRect(CellRect(m_currentIndex).adjusted(2, 2, -2, -2));
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_lineColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int c = 1; c < Columns; ++c)
        painter.drawLine(c * m_cellWidth, 0, c * m_cellWidth, height());
    for (int r = 1; r < Rows; ++r)
        painter.drawLine(0, r * m_cellHeight, width(), r * m_cellHeight);
}
