#include "menupopup.h"

#include <QPointer>

#include "ui/eventwait.h"

MenuPopup::MenuPopup(QWidget *parent)
    : QMenu(parent)
{}

QAction *MenuPopup::Exec(const QPoint &globalPos)
{
    QPointer<MenuPopup> self(this);
    QPointer<QAction> chosen;
    EventWait wait;
    wait.WakeOn(this, &QMenu::aboutToHide);
    wait.WakeOnDestroyed(this);
    connect(this, &QMenu::triggered, &wait, [&chosen](QAction *action) { chosen = action; });
    popup(globalPos);
    wait.Until([&self] { return !self || !self->isVisible(); });
    return chosen;
}
