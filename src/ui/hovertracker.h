#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// The pointer's hover over a widget that paints its own parts, from Qt's hover events: where
// it enters, moves and leaves, in the widget's coordinates. The widget's hover events end here.
class HoverTracker : public QObject
{
    Q_OBJECT

public:
    // Owned by the widget it watches.
    explicit HoverTracker(QWidget *widget);

signals:
    void Entered(const QPoint &pos);
    void Moved(const QPoint &pos);
    void Left(const QPoint &pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
