#include "pushbuttonflat.h"

#include <QEvent>

#include "ui/thememanager.h"

PushButtonFlat::PushButtonFlat(QWidget* parent)
    : QPushButton(parent)
{
}

void PushButtonFlat::SetIcon(const QIcon& icon)
{
    setIcon(icon);
    ThemeManager::Instance()->UpdateIcon(this, 0);
}

void PushButtonFlat::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        ThemeManager::Instance()->UpdateIcon(this, 0);
    QPushButton::changeEvent(event);
}
