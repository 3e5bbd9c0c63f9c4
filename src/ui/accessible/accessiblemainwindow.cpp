#include "accessiblemainwindow.h"

#include <QApplication>
#include <QMainWindow>

#include "ui/popuppanel.h"

AccessibleMainWindow::AccessibleMainWindow(QMainWindow *window)
    : QAccessibleWidget(window, QAccessible::Window)
{}

QAccessible::State AccessibleMainWindow::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const auto *panel = qobject_cast<PopupPanel *>(QApplication::activePopupWidget());
    if (panel && panel->parentWidget() && panel->parentWidget()->window() == widget())
        state.active = false;
    return state;
}

QAccessibleInterface *AccessibleMainWindow::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QMainWindow"))
        return nullptr;
    auto *window = qobject_cast<QMainWindow *>(object);
    return window ? new AccessibleMainWindow(window) : nullptr;
}
