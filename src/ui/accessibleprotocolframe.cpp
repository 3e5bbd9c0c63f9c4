#include "accessibleprotocolframe.h"

#include "ui/accessibleframenode.h"
#include "ui/widgetprotocolframe.h"

AccessibleProtocolFrame::AccessibleProtocolFrame(WidgetProtocolFrame *frame)
    : QAccessibleWidget(frame, QAccessible::List)
{}

AccessibleProtocolFrame::~AccessibleProtocolFrame()
{
    for (QAccessible::Id id : qAsConst(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

WidgetProtocolFrame *AccessibleProtocolFrame::Frame() const
{
    return static_cast<WidgetProtocolFrame *>(widget());
}

int AccessibleProtocolFrame::childCount() const
{
    return Frame()->Nodes().size();
}

QAccessibleInterface *AccessibleProtocolFrame::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    while (m_items.size() <= index) {
        m_items.append(QAccessible::registerAccessibleInterface(
            new AccessibleFrameNode(this, m_items.size())));
    }
    return QAccessible::accessibleInterface(m_items.at(index));
}

int AccessibleProtocolFrame::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < m_items.size() && i < childCount(); ++i) {
        if (QAccessible::accessibleInterface(m_items.at(i)) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *AccessibleProtocolFrame::childAt(int x, int y) const
{
    const QPoint pos = Frame()->mapFromGlobal(QPoint(x, y));
    const QVector<FrameNode> nodes = Frame()->Nodes();
    for (int i = 0; i < nodes.size(); ++i) {
        const QRect box = WidgetProtocolFrame::NodeRect(nodes.at(i));
        if (box.isValid() && box.contains(pos))
            return child(i);
    }
    return nullptr;
}

QAccessibleInterface *AccessibleProtocolFrame::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String(WidgetProtocolFrame::staticMetaObject.className()))
        return nullptr;
    auto *frame = qobject_cast<WidgetProtocolFrame *>(object);
    return frame ? new AccessibleProtocolFrame(frame) : nullptr;
}
