#pragma once

#include <QAccessibleWidget>

class Toast;

// What a screen reader sees of a toast: a notification named by its message, as the
// desktop's own notifications are.
class AccessibleToast : public QAccessibleWidget
{
public:
    explicit AccessibleToast(Toast *toast);

    QString text(QAccessible::Text t) const override;

    static QAccessibleInterface *Create(const QString &className, QObject *object);
};
