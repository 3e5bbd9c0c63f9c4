#include "accessibleframenode.h"

#include <QCoreApplication>
#include <QStringList>

#include "ui/accessibleprotocolframe.h"
#include "ui/widgetprotocolframe.h"

namespace {
// The frame view's own texts.
QString Translate(const char *text)
{
    return QCoreApplication::translate("WidgetProtocolFrame", text);
}
} // namespace

AccessibleFrameNode::AccessibleFrameNode(const AccessibleProtocolFrame *view, int index)
    : m_view(view)
    , m_index(index)
{}

bool AccessibleFrameNode::isValid() const
{
    return m_view->isValid() && m_index < m_view->childCount();
}

QObject *AccessibleFrameNode::object() const
{
    return nullptr;
}

QWindow *AccessibleFrameNode::window() const
{
    return m_view->window();
}

QAccessibleInterface *AccessibleFrameNode::parent() const
{
    return const_cast<AccessibleProtocolFrame *>(m_view);
}

QAccessibleInterface *AccessibleFrameNode::child(int) const
{
    return nullptr;
}

int AccessibleFrameNode::childCount() const
{
    return 0;
}

int AccessibleFrameNode::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *AccessibleFrameNode::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *AccessibleFrameNode::focusChild() const
{
    return nullptr;
}

QString AccessibleFrameNode::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    const FrameNode node = m_view->Frame()->Nodes().at(m_index);
    switch (t) {
    case QAccessible::Name:
        return node.Name();
    case QAccessible::Description: {
        // The bytes as the view's header numbers them.
        const int last = node.start + node.length - 1;
        if (node.length <= 1)
            return Translate(QT_TRANSLATE_NOOP("WidgetProtocolFrame", "Byte %1")).arg(node.start);
        return Translate(QT_TRANSLATE_NOOP("WidgetProtocolFrame", "Bytes %1 to %2"))
            .arg(node.start)
            .arg(last);
    }
    case QAccessible::Value:
        return QStringList(node.texts.begin(), node.texts.end()).join(QLatin1String(", "));
    default:
        return QString();
    }
}

void AccessibleFrameNode::setText(QAccessible::Text, const QString &)
{}

QRect AccessibleFrameNode::rect() const
{
    if (!isValid())
        return QRect();
    const WidgetProtocolFrame *frame = m_view->Frame();
    const QRect box = WidgetProtocolFrame::NodeRect(frame->Nodes().at(m_index));
    return QRect(frame->mapToGlobal(box.topLeft()), box.size());
}

QAccessible::Role AccessibleFrameNode::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State AccessibleFrameNode::state() const
{
    QAccessible::State state = m_view->state();
    state.focusable = false;
    state.focused = false;
    return state;
}
