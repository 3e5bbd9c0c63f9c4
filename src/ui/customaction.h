#pragma once

#include <QWidgetAction>

// Menu entry that shows a whole widget. The action owns the widget.
class CustomAction : public QWidgetAction
{
    Q_OBJECT

public:
    CustomAction(QWidget *widget, QObject *parent);

    QWidget *Widget() const;
};
