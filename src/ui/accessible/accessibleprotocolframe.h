#pragma once

#include <QAccessibleWidget>

#include "ui/accessible/accessibledrawnitem.h"

class WidgetProtocolFrame;

// What a screen reader sees of the frame view: a list with one item per part of the frame,
// named after the part, its value the bytes it covers; the keyboard's part is the focused one.
class AccessibleProtocolFrame : public QAccessibleWidget
{
public:
    explicit AccessibleProtocolFrame(WidgetProtocolFrame *frame);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    WidgetProtocolFrame *Frame() const;

    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    // Each item reads its node by index.
    mutable AccessibleDrawnItems m_items;
};
