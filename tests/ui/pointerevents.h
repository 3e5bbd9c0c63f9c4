#pragma once

#include <QCoreApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

// Pointer events delivered straight to a widget, so that tests do not depend on the
// platform's cursor (QTest::mouseMove moves the real cursor, which offscreen has none).

inline void SendHover(QWidget *widget, QEvent::Type type, const QPoint &pos)
{
    QHoverEvent event(type, pos, QPoint(-1, -1));
    QCoreApplication::sendEvent(widget, &event);
}

inline void SendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                     : Qt::MouseButtons(button);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void SendPress(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(widget, QEvent::MouseButtonPress, pos, button);
}

inline void SendMove(QWidget *widget, const QPoint &pos)
{
    SendMouse(widget, QEvent::MouseMove, pos);
}

inline void SendRelease(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(widget, QEvent::MouseButtonRelease, pos, button);
}
