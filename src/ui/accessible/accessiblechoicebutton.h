#pragma once

#include <QAccessibleWidget>

class ToolButtonMenu;

// A button of a choice bar (one of several, the selected one marked by a coloured bar): read
// as a radio button, checked while it is selected, so that a screen reader says which choice
// is in force. Only the look says so on the screen.
class AccessibleChoiceButton : public QAccessibleWidget
{
public:
    explicit AccessibleChoiceButton(ToolButtonMenu *button);

    // Makes the button read this way; in place of what Qt made.
    static void Mark(ToolButtonMenu *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    ToolButtonMenu *Button() const;
};
