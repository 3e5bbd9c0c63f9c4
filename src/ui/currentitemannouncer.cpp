#include "currentitemannouncer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QTimer>

#include "ui/accessible/accessiblefocus.h"

void CurrentItemAnnouncer::Install(QAbstractItemView *view)
{
    view->installEventFilter(new CurrentItemAnnouncer(view));
}

CurrentItemAnnouncer::CurrentItemAnnouncer(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
{}

bool CurrentItemAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    // The view's own focus event is sent after its focus-in handler has run (which may make
    // the first item current), so the item's event follows from the event loop.
    if (watched == m_view && event->type() == QEvent::FocusIn && !m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, &CurrentItemAnnouncer::Announce);
    }
    return QObject::eventFilter(watched, event);
}

void CurrentItemAnnouncer::Announce()
{
    m_pending = false;
    const QModelIndex current = m_view->currentIndex();
    if (!m_view->hasFocus() || !current.isValid())
        return;
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(m_view);
    QAccessibleTableInterface *table = view ? view->tableInterface() : nullptr;
    QAccessibleInterface *item = table ? table->cellAt(current.row(), current.column()) : nullptr;
    if (!item)
        return;
    AnnounceFocusedChild(m_view, view->indexOfChild(item));
}
