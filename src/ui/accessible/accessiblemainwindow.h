#pragma once

#include <QAccessibleWidget>

class QMainWindow;

// A main window as Qt reads it, which does not claim to be the active window while a popup
// panel of its own is open. The window system activates the window again under an open popup;
// a reader that takes the popup panel (a dialog) for the active window would then turn to the
// main window and name it, the popup and its current item once more on the next key. A menu
// is not a window to a reader, so Qt's menus are not touched by it.
class AccessibleMainWindow : public QAccessibleWidget
{
public:
    explicit AccessibleMainWindow(QMainWindow *window);

    QAccessible::State state() const override;

    static QAccessibleInterface *Create(const QString &className, QObject *object);
};
