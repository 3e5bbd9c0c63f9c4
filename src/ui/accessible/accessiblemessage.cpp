#include "accessiblemessage.h"

#include <QLabel>

#include "ui/accessible/accessiblefactories.h"

namespace {

const char MessageProperty[] = "accessibleMessage";

} // namespace

AccessibleMessage::AccessibleMessage(QLabel *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{}

void AccessibleMessage::Mark(QLabel *label)
{
    label->setProperty(MessageProperty, true);
    RenewAccessible(label);
}

QString AccessibleMessage::ShownText() const
{
    return static_cast<QLabel *>(widget())->text();
}

QString AccessibleMessage::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return ShownText();
    return QAccessibleWidget::text(t);
}

void *AccessibleMessage::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *AccessibleMessage::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLabel") || !object->property(MessageProperty).toBool())
        return nullptr;
    auto *label = qobject_cast<QLabel *>(object);
    return label ? new AccessibleMessage(label) : nullptr;
}
