#include "shortcutkeysthrough.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

ShortcutKeysThrough::ShortcutKeysThrough(QWidget *root, const QList<QKeySequence> &keys)
    : QObject(root)
    , m_keys(keys)
{
    const QList<QLineEdit *> edits = root->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits)
        edit->installEventFilter(this);
    const QList<QAbstractSpinBox *> spinBoxes = root->findChildren<QAbstractSpinBox *>();
    for (QAbstractSpinBox *spinBox : spinBoxes)
        spinBox->installEventFilter(this);
}

bool ShortcutKeysThrough::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(int(key->modifiers() & ~Qt::KeypadModifier) | key->key());
        if (m_keys.contains(pressed)) {
            // Not taken by the field: the shortcut map goes on to the window's shortcut.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
