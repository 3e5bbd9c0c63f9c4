#pragma once

#include <QWidget>

// Base of widgets shown as menu entries: a click on the widget's own surface is
// swallowed so that the menu stays open; buttons inside it work as usual.
class WidgetCustomAction : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetCustomAction(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static void Swallow(QMouseEvent *event);
};
