#include "titlebarkeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

TitleBarKeys::TitleBarKeys(QWidget *window, const QList<QToolButton *> &menuButtons,
                           std::function<bool()> blocked)
    : QObject(window)
    , m_buttons(menuButtons)
    , m_blocked(std::move(blocked))
{
    auto *first = new QShortcut(QKeySequence(Qt::Key_F10), window);
    first->setAutoRepeat(false);
    connect(first, &QShortcut::activated, this, [this] {
        for (QToolButton *button : qAsConst(m_buttons)) {
            if (button->isVisible()) {
                Open(button);
                return;
            }
        }
    });
    for (QToolButton *button : qAsConst(m_buttons)) {
        auto *key = new QShortcut(window);
        key->setAutoRepeat(false);
        connect(key, &QShortcut::activated, this, [this, button] { Open(button); });
        m_letterKeys.append(key);
    }
    Retranslate();
}

void TitleBarKeys::Retranslate()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const QString text = m_buttons.at(i)->text();
        const QKeySequence key = text.isEmpty()
                                     ? QKeySequence()
                                     : QKeySequence(int(Qt::ALT) + text.at(0).toUpper().unicode());
        m_letterKeys.at(i)->setKey(key);
    }
}

void TitleBarKeys::Open(QToolButton *button)
{
    if (m_blocked() || !button->isVisible() || !button->isEnabled())
        return;
    button->click();
}
