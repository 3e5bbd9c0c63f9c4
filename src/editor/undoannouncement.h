#pragma once

#include <QCoreApplication>
#include <QString>

class FieldBindings;
class QUndoCommand;
class QWidget;

// What a screen reader is told after an undo or a redo: the field that the step changed and
// what it shows now ("Undo: Name, AMCS GROUP"). The undone field may lie on another page than
// the keyboard, and a reader would otherwise only read the row or field that has the focus.
class UndoAnnouncement
{
    Q_DECLARE_TR_FUNCTIONS(UndoAnnouncement)

public:
    enum class Step { Undo, Redo };

    explicit UndoAnnouncement(const FieldBindings &bindings);

    // The text for the step just undone or redone, read from the widgets that show it now;
    // empty for a step that changes no field.
    QString Text(Step step, const QUndoCommand &command) const;
    // Tells the text as a notification.
    void Announce(Step step, const QUndoCommand &command) const;

    // What a field's widget shows, as the user reads it ("empty" for an empty text); nothing
    // for a widget that shows no text.
    static QString Shown(const QWidget *widget);
    // The label of a field's widget, without its colon.
    static QString Label(QWidget *widget);

private:
    const FieldBindings &m_bindings;
};
