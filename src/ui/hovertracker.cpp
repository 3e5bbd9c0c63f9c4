#include "hovertracker.h"

#include <QHoverEvent>
#include <QWidget>

HoverTracker::HoverTracker(QWidget *widget)
    : QObject(widget)
{
    widget->setAttribute(Qt::WA_Hover);
    widget->installEventFilter(this);
}

bool HoverTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != parent())
        return false;
    switch (event->type()) {
    case QEvent::HoverEnter:
        emit Entered(static_cast<QHoverEvent *>(event)->pos());
        return true;
    case QEvent::HoverMove:
        emit Moved(static_cast<QHoverEvent *>(event)->pos());
        return true;
    case QEvent::HoverLeave:
        emit Left(static_cast<QHoverEvent *>(event)->pos());
        return true;
    default:
        return false;
    }
}
