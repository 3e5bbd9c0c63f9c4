#pragma once

#include <QUndoCommand>
#include <QVariant>

class Protocol;
class QWidget;

// One field change of the edited profile: writes the field by its id and has the editor show
// the written value, at the push, at undo and at redo.
class DataChangeCommand : public QUndoCommand
{
public:
    // Reads the old value from data at once; data and editor must outlive the command.
    DataChangeCommand(const QVariant &newValue, int field, int marker, int index, Protocol *data,
                      QWidget *editor, QUndoCommand *parent = nullptr);
    ~DataChangeCommand() override;

    void undo() override;
    void redo() override;

    int Field() const { return field; }
    int Marker() const { return marker; }
    int Index() const { return index; }
    QVariant NewValue() const { return newValue; }
    QVariant OldValue() const { return oldValue; }

private:
    void Apply(const QVariant &value);

    Protocol *data = nullptr;
    QWidget *editor = nullptr;
    int field = 0;
    int marker = 0;
    int index = 0;
    QVariant newValue;
    QVariant oldValue;
};
