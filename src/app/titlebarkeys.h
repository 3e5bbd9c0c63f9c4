#pragma once

#include <functional>

#include <QList>
#include <QObject>

class QShortcut;
class QToolButton;
class QWidget;

// Opens the title-bar menus from the keyboard: F10 the first shown menu, Alt with the first
// letter of a menu's text that menu. The menus themselves take the arrow keys and Enter.
class TitleBarKeys : public QObject
{
    Q_OBJECT

public:
    // blocked holds while a dialog waits: the title bar lies behind its backdrop then.
    TitleBarKeys(QWidget *window, const QList<QToolButton *> &menuButtons,
                 std::function<bool()> blocked);

    // The letters follow the buttons' texts in the current language.
    void Retranslate();

private:
    void Open(QToolButton *button);

    QList<QToolButton *> m_buttons;
    QList<QShortcut *> m_letterKeys;
    std::function<bool()> m_blocked;
};
