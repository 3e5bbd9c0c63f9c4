#pragma once

#include <QAccessibleWidget>

class WidgetProtocolFrame;

// What a screen reader sees of the frame view: a list with one item per part of the frame,
// named after the part, its value the bytes it covers.
class AccessibleProtocolFrame : public QAccessibleWidget
{
public:
    explicit AccessibleProtocolFrame(WidgetProtocolFrame *frame);
    ~AccessibleProtocolFrame() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    WidgetProtocolFrame *Frame() const;

    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    // The items live as long as the view's interface; each reads its node by index.
    mutable QVector<QAccessible::Id> m_items;
};
