#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>

class QMenu;
class QShortcut;
class QToolButton;
class QWidget;
class ToolButtonMenu;

// The title bar as a keyboard user meets a menu bar: F10 opens the first shown menu, Alt with
// a button's underlined letter presses that button, and Left and Right in an open menu move on
// to the neighbouring menu. The menus take the other keys.
class TitleBarKeys : public QObject
{
    Q_OBJECT

public:
    // menus open a menu when pressed; actions (help, about) act at once. blocked holds while
    // a dialog waits: the title bar lies behind its backdrop then.
    TitleBarKeys(QWidget *window, const QList<ToolButtonMenu *> &menus,
                 const QList<ToolButtonMenu *> &actions, std::function<bool()> blocked);

    // The letters follow the buttons' texts in the current language.
    void Retranslate();
    // The menu that button has just opened: Left and Right in it go on to the next menu.
    void WatchMenu(QMenu *menu, QToolButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Open(QToolButton *button);
    // The shown and enabled button next to from among buttons, round the ends.
    static QToolButton *Neighbour(const QList<ToolButtonMenu *> &buttons, const QToolButton *from,
                                  bool forward);

    QList<ToolButtonMenu *> m_menus;
    QList<ToolButtonMenu *> m_buttons;
    QList<QShortcut *> m_letterKeys;
    std::function<bool()> m_blocked;
    QPointer<QMenu> m_menu;
    QPointer<QToolButton> m_menuButton;
};
