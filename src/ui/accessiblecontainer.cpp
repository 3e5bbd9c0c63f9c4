#include "accessiblecontainer.h"

#include <QStackedWidget>

AccessibleContainer::AccessibleContainer(QWidget *widget)
    : QAccessibleWidget(widget)
{}

int AccessibleContainer::childCount() const
{
    return Children().size();
}

QAccessibleInterface *AccessibleContainer::child(int index) const
{
    const QWidgetList children = Children();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleContainer::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return Children().indexOf(qobject_cast<QWidget *>(child->object()));
}

QWidgetList AccessibleContainer::Children() const
{
    if (auto *stack = qobject_cast<QStackedWidget *>(widget())) {
        if (QWidget *page = stack->currentWidget())
            return {page};
        return {};
    }
    QWidgetList children;
    for (QObject *object : widget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !child->isHidden())
            children.append(child);
    }
    return children;
}

QAccessibleInterface *AccessibleContainer::Create(const QString &className, QObject *object)
{
    // Asked once per class of the object's hierarchy, most derived first: plain widgets and
    // custom classes without an interface of their own reach "QWidget".
    if (className != QLatin1String("QWidget") && className != QLatin1String("QStackedWidget"))
        return nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    return widget ? new AccessibleContainer(widget) : nullptr;
}
