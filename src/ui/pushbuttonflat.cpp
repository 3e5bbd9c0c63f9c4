#include "pushbuttonflat.h"

#include "ui/retintevent.h"
#include "ui/thememanager.h"

PushButtonFlat::PushButtonFlat(QWidget *parent)
    : QPushButton(parent)
{}

void PushButtonFlat::SetIcon(const QIcon &icon)
{
    setIcon(icon);
    ThemeManager::Instance()->UpdateIcon(this, ThemeManager::TintNormal);
}

bool PushButtonFlat::event(QEvent *event)
{
    if (IsRetintEvent(event))
        ThemeManager::Instance()->UpdateIcon(this, ThemeManager::TintNormal);
    return QPushButton::event(event);
}
