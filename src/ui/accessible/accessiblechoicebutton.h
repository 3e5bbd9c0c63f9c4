#pragma once

#include <QAccessibleWidget>

class ToolButtonMenu;

// A button of a choice bar (one of several, the selected one marked by a coloured bar): read
// as a radio button, checked while it is selected, so that a screen reader says which choice
// is in force. Only the look says so on the screen. Where the bar's widget has a name, the
// buttons are labelled by it, so that a reader names the group before the choice (Orca reads
// no checked state of a push button, nor the name of a plain widget around it).
class AccessibleChoiceButton : public QAccessibleWidget
{
public:
    AccessibleChoiceButton(ToolButtonMenu *button, QAccessible::Role role);

    // Makes the button read this way, as a radio button or as a checkable button (role
    // Button); in place of what Qt made.
    static void Mark(ToolButtonMenu *button, QAccessible::Role role = QAccessible::RadioButton);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    ToolButtonMenu *Button() const;
};
