#include "accessiblefocus.h"

#include <QAccessible>
#include <QWidget>

void AnnounceFocusedChild(QWidget *widget, int child)
{
    if (!widget->hasFocus() || child < 0)
        return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}
