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

QString AccessibleMessage::Text() const
{
    return static_cast<QLabel *>(widget())->text();
}

QString AccessibleMessage::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return Text();
    return QAccessibleWidget::text(t);
}

void *AccessibleMessage::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleMessage::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

int AccessibleMessage::selectionCount() const
{
    return 0;
}

void AccessibleMessage::addSelection(int, int)
{}

void AccessibleMessage::removeSelection(int)
{}

void AccessibleMessage::setSelection(int, int, int)
{}

int AccessibleMessage::cursorPosition() const
{
    return 0;
}

void AccessibleMessage::setCursorPosition(int)
{}

QString AccessibleMessage::text(int startOffset, int endOffset) const
{
    const QString all = Text();
    startOffset = qBound(0, startOffset, all.size());
    endOffset = endOffset < 0 ? all.size() : qBound(startOffset, endOffset, all.size());
    return all.mid(startOffset, endOffset - startOffset);
}

int AccessibleMessage::characterCount() const
{
    return Text().size();
}

QRect AccessibleMessage::characterRect(int) const
{
    return QRect();
}

int AccessibleMessage::offsetAtPoint(const QPoint &) const
{
    return -1;
}

void AccessibleMessage::scrollToSubstring(int, int)
{}

QString AccessibleMessage::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

QAccessibleInterface *AccessibleMessage::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLabel") || !object->property(MessageProperty).toBool())
        return nullptr;
    auto *label = qobject_cast<QLabel *>(object);
    return label ? new AccessibleMessage(label) : nullptr;
}
