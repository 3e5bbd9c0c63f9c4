#include "iconlabel.h"

#include <QToolTip>

#include "ui/hovertracker.h"
#include "ui/retintevent.h"
#include "ui/thememanager.h"

IconLabel::IconLabel(QWidget *parent)
    : QLabel(parent)
{
    auto *hover = new HoverTracker(this);
    connect(hover, &HoverTracker::Entered, this, &IconLabel::HoverEntered);
    connect(hover, &HoverTracker::Left, this, [this] { m_hovered = false; });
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
    if (IsRetintEvent(event))
        UpdateIcon();
    return QLabel::event(event);
}

void IconLabel::HoverEntered(const QPoint &pos)
{
    if (m_hovered)
        return;
    m_hovered = true;
    QToolTip::showText(mapToGlobal(pos), toolTip(), this);
}
