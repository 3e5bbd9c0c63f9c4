#pragma once

#include <QAccessibleInterface>

class AccessibleProtocolFrame;

// One part of the frame view for a screen reader: its name, and its bytes as the value.
class AccessibleFrameNode : public QAccessibleInterface
{
public:
    AccessibleFrameNode(const AccessibleProtocolFrame *view, int index);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    const AccessibleProtocolFrame *m_view;
    int m_index;
};
