#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

// Lets keys through to the window's shortcuts while a text or number field has the keyboard:
// such a field takes its undo and redo keys for a history of its own, not the one the user
// means.
class ShortcutKeysThrough : public QObject
{
public:
    // Watches every line edit and spin box below root, as they are now.
    ShortcutKeysThrough(QWidget *root, const QList<QKeySequence> &keys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QKeySequence> m_keys;
};
