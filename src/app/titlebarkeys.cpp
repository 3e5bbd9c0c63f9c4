/*
 * Turns keys into clicks on the title bar's buttons. F10 and the Alt letters arrive as window
 * shortcuts, Left and Right through an event filter on the watched menu, and all of them end in
 * Open, which decides whether the click may happen. m_buttons and m_letterKeys run in step by
 * index, so a change of language can renew each button's underline and shortcut together.
 */
#include "titlebarkeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include "ui/toolbuttonmenu.h"

namespace {

// Index of the first letter of text that no earlier button uses; -1 when there is none.
int FreeLetter(const QString &text, QString *taken)
{
    for (int i = 0; i < text.size(); ++i) {
        // Compared in upper case: once "File" has taken F, "Format" skips its own F and gets index
        // 1, the O.
        const QChar letter = text.at(i).toUpper();
        if (letter.isLetter() && !taken->contains(letter)) {
            taken->append(letter);
            return i;
        }
    }
    return -1;
}

bool IsWalkKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Arrow keys can carry the keypad modifier; with Shift, Ctrl or Alt held they stay the menu's
    // own.
    return (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TitleBarKeys::TitleBarKeys(QWidget *window, const QList<ToolButtonMenu *> &menus,
                           const QList<ToolButtonMenu *> &actions, std::function<bool()> blocked)
    : QObject(window)
    , m_menus(menus)
    , m_buttons(menus + actions)
    , m_blocked(std::move(blocked))
{
    auto *first = new QShortcut(QKeySequence(Qt::Key_F10), window);
    first->setAutoRepeat(false);
    connect(first, &QShortcut::activated, this, [this] {
        for (QToolButton *button : qAsConst(m_menus)) {
            if (button->isVisible()) {
                Open(button);
                return;
            }
        }
    });
    for (ToolButtonMenu *button : qAsConst(m_buttons)) {
        auto *key = new QShortcut(window);
        key->setAutoRepeat(false);
        connect(key, &QShortcut::activated, this, [this, button] { Open(button); });
        m_letterKeys.append(key);
    }
    // Needs the shortcuts made above: it looks up one for each button.
    Retranslate();
}

void TitleBarKeys::Retranslate()
{
    QString taken;
    for (int i = 0; i < m_buttons.size(); ++i) {
        ToolButtonMenu *button = m_buttons.at(i);
        const int letter = FreeLetter(button->text(), &taken);
        button->SetMnemonicIndex(letter);
        // An empty sequence leaves a button without a free letter with no key.
        m_letterKeys.at(i)->setKey(
            letter < 0
                ? QKeySequence()
                : QKeySequence(int(Qt::ALT) + button->text().at(letter).toUpper().unicode()));
    }
}

void TitleBarKeys::WatchMenu(QMenu *menu, QToolButton *button)
{
    m_menu = menu;
    m_menuButton = button;
    menu->installEventFilter(this);
}

bool TitleBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Menus watched earlier keep their filter, but only the latest one is acted on.
    if (IsWalkKey(event) && m_menu && watched == m_menu) {
        const bool forward = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Right;
        // With no other menu shown the menu stays open, as in a menu bar of one menu.
        if (QToolButton *next = Neighbour(m_menus, m_menuButton, forward)) {
            m_menu->close();
            // Once the closed menu's wait has returned, so that walking does not nest the waits.
            QTimer::singleShot(0, next, [this, next] { Open(next); });
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TitleBarKeys::Open(QToolButton *button)
{
    // Checked at the moment of the click, since a walk arrives here later through the timer.
    if (m_blocked() || !button->isVisible() || !button->isEnabled())
        return;
    button->click();
}

QToolButton *TitleBarKeys::Neighbour(const QList<ToolButtonMenu *> &buttons,
                                     const QToolButton *from, bool forward)
{
    const int count = buttons.size();
    int start = -1;
    for (int i = 0; i < count && start < 0; ++i) {
        if (buttons.at(i) == from)
            start = i;
    }
    if (start < 0)
        return nullptr;
    for (int step = 1; step < count; ++step) {
        // Backwards adds count - step, which keeps the index from going negative: with 4 buttons,
        // from 0, step 1 gives (0 + 3) % 4 = 3. Stopping short of count never returns from itself.
        ToolButtonMenu *button = buttons.at((start + (forward ? step : count - step)) % count);
        if (button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}
