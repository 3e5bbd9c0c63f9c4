#pragma once

#include <QObject>

class QWidget;

// Enter and Return press the focused push or tool button of one window, as Space does: outside
// a QDialog Qt leaves these keys to the button's parents.
class EnterPressesButton : public QObject
{
    Q_OBJECT

public:
    // Watches the application's keys for window's buttons while window lives.
    explicit EnterPressesButton(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};
