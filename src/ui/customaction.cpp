#include "customaction.h"

CustomAction::CustomAction(QWidget *widget, QObject *parent)
    : QWidgetAction(parent)
{
    // QWidgetAction takes the default widget over and deletes it with itself.
    setDefaultWidget(widget);
}

QWidget *CustomAction::Widget() const
{
    return defaultWidget();
}
