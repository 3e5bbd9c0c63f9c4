#include "widgetcustomaction.h"

#include <QMouseEvent>

WidgetCustomAction::WidgetCustomAction(QWidget *parent)
    : QWidget(parent)
{}

void WidgetCustomAction::mousePressEvent(QMouseEvent *event)
{
    Swallow(event);
}

void WidgetCustomAction::mouseReleaseEvent(QMouseEvent *event)
{
    Swallow(event);
}

void WidgetCustomAction::Swallow(QMouseEvent *event)
{
    event->accept();
}
