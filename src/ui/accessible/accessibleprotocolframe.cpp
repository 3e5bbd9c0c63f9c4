#include "accessibleprotocolframe.h"

#include <QCoreApplication>

#include "ui/accessible/accessibleframenode.h"
#include "ui/widgetprotocolframe.h"

AccessibleProtocolFrame::AccessibleProtocolFrame(WidgetProtocolFrame *frame)
    : QAccessibleWidget(frame, QAccessible::List)
{}

WidgetProtocolFrame *AccessibleProtocolFrame::Frame() const
{
    return static_cast<WidgetProtocolFrame *>(widget());
}

QString AccessibleProtocolFrame::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return QCoreApplication::translate("WidgetProtocolFrame", "Data frame");
    return QAccessibleWidget::text(t);
}

int AccessibleProtocolFrame::childCount() const
{
    return Frame()->Nodes().size();
}

QAccessibleInterface *AccessibleProtocolFrame::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    auto *self = const_cast<AccessibleProtocolFrame *>(this);
    return m_items.At(index, [self](int i) { return new AccessibleFrameNode(self, i); });
}

int AccessibleProtocolFrame::indexOfChild(const QAccessibleInterface *child) const
{
    const int index = m_items.IndexOf(child);
    return index < childCount() ? index : -1;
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

QAccessibleInterface *AccessibleProtocolFrame::focusChild() const
{
    return Frame()->hasFocus() ? child(Frame()->CurrentNode()) : nullptr;
}

QAccessibleInterface *AccessibleProtocolFrame::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String(WidgetProtocolFrame::staticMetaObject.className()))
        return nullptr;
    auto *frame = qobject_cast<WidgetProtocolFrame *>(object);
    return frame ? new AccessibleProtocolFrame(frame) : nullptr;
}
