#pragma once

#include "ui/accessible/accessibledrawnitem.h"

class AccessibleProtocolFrame;

// One part of the frame view for a screen reader: its name, its place and bytes, and the
// warnings of its columns.
class AccessibleFrameNode : public AccessibleDrawnItem
{
public:
    AccessibleFrameNode(AccessibleProtocolFrame *view, int index);

    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    const AccessibleProtocolFrame *m_view;
};
