#pragma once

#include <QEvent>
#include <QHoverEvent>

// Hands the three hover events of a custom-painted widget to its handlers; false for any other
// event, which the caller passes on. Hover events are consumed.
template<typename Widget>
bool RouteHoverEvent(Widget *widget, QEvent *event, void (Widget::*enter)(QHoverEvent *),
                     void (Widget::*leave)(QHoverEvent *), void (Widget::*move)(QHoverEvent *))
{
    void (Widget::*handler)(QHoverEvent *) = nullptr;
    switch (event->type()) {
    case QEvent::HoverEnter:
        handler = enter;
        break;
    case QEvent::HoverLeave:
        handler = leave;
        break;
    case QEvent::HoverMove:
        handler = move;
        break;
    default:
        return false;
    }
    (widget->*handler)(static_cast<QHoverEvent *>(event));
    return true;
}
