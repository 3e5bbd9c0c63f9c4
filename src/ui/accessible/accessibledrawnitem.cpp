#include "accessibledrawnitem.h"

AccessibleDrawnItem::AccessibleDrawnItem(QAccessibleInterface *owner, int index)
    : m_owner(owner)
    , m_index(index)
{}

bool AccessibleDrawnItem::isValid() const
{
    return m_owner->isValid() && m_index < m_owner->childCount();
}

QObject *AccessibleDrawnItem::object() const
{
    return nullptr;
}

QWindow *AccessibleDrawnItem::window() const
{
    return m_owner->window();
}

QAccessibleInterface *AccessibleDrawnItem::parent() const
{
    return m_owner;
}

QAccessibleInterface *AccessibleDrawnItem::child(int) const
{
    return nullptr;
}

int AccessibleDrawnItem::childCount() const
{
    return 0;
}

int AccessibleDrawnItem::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *AccessibleDrawnItem::childAt(int, int) const
{
    return nullptr;
}

void AccessibleDrawnItem::setText(QAccessible::Text, const QString &)
{}

AccessibleDrawnItems::~AccessibleDrawnItems()
{
    for (QAccessible::Id id : qAsConst(m_ids))
        QAccessible::deleteAccessibleInterface(id);
}

int AccessibleDrawnItems::IndexOf(const QAccessibleInterface *item) const
{
    for (int i = 0; i < m_ids.size(); ++i) {
        if (QAccessible::accessibleInterface(m_ids.at(i)) == item)
            return i;
    }
    return -1;
}
