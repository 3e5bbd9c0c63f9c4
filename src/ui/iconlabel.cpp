#include "iconlabel.h"

#include <QHoverEvent>
#include <QToolTip>

#include "ui/retintevent.h"
#include "ui/thememanager.h"

IconLabel::IconLabel(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_Hover);
}

void IconLabel::UpdateIcon()
{
    ThemeManager::Instance()->UpdateIcon(this, ThemeManager::TintNormal);
}

void IconLabel::SetPixmap(const QPixmap &pixmap)
{
    setPixmap(pixmap);
    UpdateIcon();
}

bool IconLabel::IsHovered() const
{
    return m_hovered;
}

bool IconLabel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        hoverEnter(static_cast<QHoverEvent *>(event));
        return true;
    case QEvent::HoverLeave:
        hoverLeave(static_cast<QHoverEvent *>(event));
        return true;
    case QEvent::HoverMove:
        return true;
    default:
        if (IsRetintEvent(event))
            UpdateIcon();
        return QLabel::event(event);
    }
}

void IconLabel::hoverEnter(QHoverEvent *event)
{
    if (m_hovered)
        return;
    m_hovered = true;
    QToolTip::showText(mapToGlobal(event->pos()), toolTip(), this);
}

void IconLabel::hoverLeave(QHoverEvent *)
{
    m_hovered = false;
}
