#include "menupopup.h"

#include <QAccessible>
#include <QActionEvent>
#include <QPointer>

#include "ui/eventwait.h"

namespace {

void ForgetReading(QAction *action)
{
    // Qt keeps one screen-reader item per action, bound to the menu that first showed it: the
    // window's actions go into a new menu each time, and a later menu's items would be read
    // through the item of a menu that is gone, which a reader ignores.
    if (QAccessibleInterface *item = QAccessible::queryAccessibleInterface(action))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
}

} // namespace

MenuPopup::MenuPopup(QWidget *parent)
    : QMenu(parent)
{}

MenuPopup::~MenuPopup()
{
    for (QAction *action : actions())
        ForgetReading(action);
}

void MenuPopup::actionEvent(QActionEvent *event)
{
    if (event->type() == QEvent::ActionRemoved)
        ForgetReading(event->action());
    QMenu::actionEvent(event);
}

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
