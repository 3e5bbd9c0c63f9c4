#include "accessibleoverlay.h"

#include "ui/widgetoverlay.h"

AccessibleOverlay::AccessibleOverlay(WidgetOverlay *overlay)
    : QAccessibleWidget(overlay, QAccessible::Dialog)
{}

QString AccessibleOverlay::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString title = static_cast<WidgetOverlay *>(widget())->Title();
        if (!title.isEmpty())
            return title;
    }
    return QAccessibleWidget::text(t);
}

QAccessibleInterface *AccessibleOverlay::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String(WidgetOverlay::staticMetaObject.className()))
        return nullptr;
    auto *overlay = qobject_cast<WidgetOverlay *>(object);
    return overlay ? new AccessibleOverlay(overlay) : nullptr;
}
