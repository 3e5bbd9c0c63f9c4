#include "accessibletoast.h"

#include "ui/toast.h"

AccessibleToast::AccessibleToast(Toast *toast)
    : QAccessibleWidget(toast, QAccessible::Notification)
{}

QString AccessibleToast::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<Toast *>(widget())->Text();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface *AccessibleToast::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String(Toast::staticMetaObject.className()))
        return nullptr;
    auto *toast = qobject_cast<Toast *>(object);
    return toast ? new AccessibleToast(toast) : nullptr;
}
