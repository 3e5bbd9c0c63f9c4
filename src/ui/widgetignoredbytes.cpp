#include "widgetignoredbytes.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/bytecolumns.h"
#include "ui/hovertracker.h"

namespace {
constexpr int IconMargin = 4;
constexpr int IconSize = 24;
} // namespace

WidgetIgnoredBytes::WidgetIgnoredBytes(QWidget *parent)
    : QWidget(parent)
{
    auto *hover = new HoverTracker(this);
    connect(hover, &HoverTracker::Entered, this, &WidgetIgnoredBytes::HoverEntered);
    connect(hover, &HoverTracker::Moved, this, &WidgetIgnoredBytes::HoverMoved);
    connect(hover, &HoverTracker::Left, this, &WidgetIgnoredBytes::HoverLeft);
    setFixedSize(CellWidth * m_count, HeaderHeight + CellHeight);
    update();
}

void WidgetIgnoredBytes::SetCount(int count)
{
    // There are only as many cells as flags.
    m_count = qBound(1, count, FlagCount);
    setFixedSize(CellWidth * m_count, HeaderHeight + CellHeight);
    update();
}

void WidgetIgnoredBytes::SetData(const QList<bool> &data)
{
    const int n = qMin(data.size(), FlagCount);
    for (int i = 0; i < n; ++i)
        m_flags[i] = data.at(i);
    update();
}

QList<bool> WidgetIgnoredBytes::GetData() const
{
    QList<bool> data;
    data.reserve(FlagCount);
    for (bool flag : m_flags)
        data.append(flag);
    return data;
}

void WidgetIgnoredBytes::setIconColorIgnore(const QColor &color)
{
    m_ignoreIcon.SetColor(color);
    update();
}

void WidgetIgnoredBytes::setIconIgnore(const QString &path)
{
    m_ignoreIcon.SetPath(path);
    update();
}

void WidgetIgnoredBytes::setIconColorNormal(const QColor &color)
{
    m_normalIcon.SetColor(color);
    update();
}

void WidgetIgnoredBytes::setIconNormal(const QString &path)
{
    m_normalIcon.SetPath(path);
    update();
}

void WidgetIgnoredBytes::RetintIcons()
{
    m_ignoreIcon.Retint();
    m_normalIcon.Retint();
}

int WidgetIgnoredBytes::CellAt(const QPoint &pos) const
{
    const int cell = pos.x() / CellWidth;
    return cell >= 0 && cell < m_count ? cell : -1;
}

void WidgetIgnoredBytes::Toggle(int cell)
{
    m_flags[cell] = !m_flags[cell];
    emit ValueChanged(cell, m_flags[cell]);
}

void WidgetIgnoredBytes::HoverEntered()
{
    if (!m_hovered) {
        m_hovered = true;
        update();
    }
}

void WidgetIgnoredBytes::HoverLeft()
{
    if (m_hovered) {
        m_hovered = false;
        update();
    }
}

void WidgetIgnoredBytes::HoverMoved(const QPoint &pos)
{
    if (!m_hovered)
        return;
    m_hoverIndex = pos.y() < HeaderHeight ? -1 : CellAt(pos);
    update();
}

void WidgetIgnoredBytes::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->pos().y() < HeaderHeight)
        return;
    const int cell = CellAt(event->pos());
    if (cell < 0)
        return;
    Toggle(cell);
    // The pressed cell counts as entered, so the first move inside it does not toggle it back.
    m_hoverIndex = cell;
    m_pressed = true;
    update();
}

void WidgetIgnoredBytes::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const bool inside = rect().contains(event->pos());
    if (inside != m_hovered) {
        m_hovered = inside;
        update();
    }
    if (!m_pressed)
        return;
    const int cell = event->pos().y() < HeaderHeight ? -1 : CellAt(event->pos());
    if (cell != m_hoverIndex) {
        m_hoverIndex = cell;
        if (cell >= 0)
            Toggle(cell);
    }
    update();
}

void WidgetIgnoredBytes::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (!m_pressed)
        return;
    emit DataChanged(GetData());
    m_pressed = false;
    update();
}

void WidgetIgnoredBytes::changeEvent(QEvent *event)
{
    // A style change may come without the sheet setting the properties again.
    if (event->type() == QEvent::StyleChange)
        RetintIcons();
    QWidget::changeEvent(event);
}

void WidgetIgnoredBytes::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const int h = height();

    QFont font(m_textFont, qMax(1, m_textSize), QFont::Bold);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);

    const ByteColumns columns{m_count, CellWidth, HeaderHeight};
    columns.FillBands(painter, CellHeight, m_backgroundHeaderColor, m_backgroundColor);
    columns.DrawLines(painter, size(), m_interlineColor, m_outlineColor);
    columns.DrawNumbers(painter, m_count, m_textColor, m_textColor, event->rect());

    if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_pressed ? m_pressedColor : m_hoverColor);
        painter.drawRect(CellWidth * m_hoverIndex + 1, h - CellHeight + 1, CellWidth - 2,
                         CellHeight - 2);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    for (int i = 0; i < m_count; ++i) {
        const QPixmap &pixmap = m_flags[i] ? m_ignoreIcon.Pixmap() : m_normalIcon.Pixmap();
        if (!pixmap.isNull())
            painter.drawPixmap(QRect(CellWidth * i + IconMargin, h - CellHeight + IconMargin,
                                     IconSize, IconSize),
                               pixmap);
    }
}
