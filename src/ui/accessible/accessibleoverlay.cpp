#include "accessibleoverlay.h"

#include "ui/widgetoverlay.h"

AccessibleOverlay::AccessibleOverlay(WidgetOverlay *overlay)
    : QAccessibleWidget(overlay, QAccessible::Dialog)
{}

QString AccessibleOverlay::text(QAccessible::Text t) const
{
    auto *overlay = static_cast<WidgetOverlay *>(widget());
    if (t == QAccessible::Name) {
        const QString title = overlay->Title();
        if (!title.isEmpty())
            return title;
    }
    // A question's message, read when the dialog opens.
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()
        && overlay->Content())
        return overlay->Content()->accessibleDescription();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface *AccessibleOverlay::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String(WidgetOverlay::staticMetaObject.className()))
        return nullptr;
    auto *overlay = qobject_cast<WidgetOverlay *>(object);
    return overlay ? new AccessibleOverlay(overlay) : nullptr;
}
