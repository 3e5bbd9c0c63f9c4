#pragma once

#include <QMenu>

// Drop-down menu or popup panel shown with a blocking call.
class MenuPopup : public QMenu
{
    Q_OBJECT

public:
    explicit MenuPopup(QWidget *parent = nullptr);
    ~MenuPopup() override;

    // Pops the menu up at `globalPos` (screen coordinates) with no action made
    // current and returns once it has closed or has been destroyed. The slots of
    // a triggered action have run by then. Returns the triggered action, or null
    // when the menu closed without one. The menu is not deleted.
    QAction *Exec(const QPoint &globalPos);

protected:
    void actionEvent(QActionEvent *event) override;
};
