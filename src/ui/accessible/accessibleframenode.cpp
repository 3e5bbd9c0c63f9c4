#include "accessibleframenode.h"

#include <QCoreApplication>
#include <QStringList>

#include "ui/accessible/accessibleprotocolframe.h"
#include "ui/widgetprotocolframe.h"

namespace {
// The frame view's own texts.
QString Translate(const char *text)
{
    return QCoreApplication::translate("WidgetProtocolFrame", text);
}
} // namespace

AccessibleFrameNode::AccessibleFrameNode(AccessibleProtocolFrame *view, int index)
    : AccessibleDrawnItem(view, index)
    , m_view(view)
{}

QAccessibleInterface *AccessibleFrameNode::focusChild() const
{
    return nullptr;
}

QString AccessibleFrameNode::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    const FrameNode node = m_view->Frame()->Nodes().at(Index());
    switch (t) {
    case QAccessible::Name:
        return node.Name();
    case QAccessible::Description: {
        // Where the part lies as the view's header numbers the bytes, what they hold, and what
        // the warning marks of its columns say.
        const int last = node.start + node.length - 1;
        QString where =
            node.length <= 1
                ? Translate(QT_TRANSLATE_NOOP("WidgetProtocolFrame", "Byte %1")).arg(node.start)
                : Translate(QT_TRANSLATE_NOOP("WidgetProtocolFrame", "Bytes %1 to %2"))
                      .arg(node.start)
                      .arg(last);
        const QString bytes = text(QAccessible::Value);
        if (!bytes.isEmpty())
            where = Translate(QT_TRANSLATE_NOOP("WidgetProtocolFrame", "%1: %2")).arg(where, bytes);
        const QStringList warnings = m_view->Frame()->NodeWarnings(node);
        if (warnings.isEmpty())
            return where;
        return warnings.join(QLatin1Char(' ')) + QLatin1Char(' ') + where;
    }
    case QAccessible::Value: {
        // A text in two lines reads as one.
        QStringList bytes(node.texts.begin(), node.texts.end());
        bytes.replaceInStrings(QStringLiteral("\n"), QStringLiteral(" "));
        return bytes.join(QLatin1String(", "));
    }
    default:
        return QString();
    }
}

QRect AccessibleFrameNode::rect() const
{
    if (!isValid())
        return QRect();
    const WidgetProtocolFrame *frame = m_view->Frame();
    const QRect box = WidgetProtocolFrame::NodeRect(frame->Nodes().at(Index()));
    return QRect(frame->mapToGlobal(box.topLeft()), box.size());
}

QAccessible::Role AccessibleFrameNode::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State AccessibleFrameNode::state() const
{
    QAccessible::State state = m_view->state();
    state.focusable = true;
    state.selectable = true;
    state.selected = isValid() && m_view->Frame()->CurrentNode() == Index();
    state.focused = state.selected && m_view->Frame()->hasFocus();
    return state;
}
