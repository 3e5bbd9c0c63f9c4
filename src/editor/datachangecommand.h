#pragma once

#include <functional>

#include <QUndoCommand>
#include <QVariant>

class Protocol;

// One field change of the edited profile: writes the field by its id and hands the written
// value to the display, at the push, at undo and at redo.
class DataChangeCommand : public QUndoCommand
{
public:
    // Shows a value just written into the field (of the marker, at the element index).
    using ShowWritten =
        std::function<void(const QVariant &value, int field, int marker, int index)>;

    // Reads the old value from data at once; data must outlive the command. show may be empty.
    DataChangeCommand(const QVariant &newValue, int field, int marker, int index, Protocol *data,
                      ShowWritten show, QUndoCommand *parent = nullptr);
    ~DataChangeCommand() override;

    void undo() override;
    void redo() override;

    // The change that names a step: the step itself, or the last of its parts (a macro's last
    // keystroke, or the change that the values moved with it were written for); null for a
    // step of no field.
    static const DataChangeCommand *Naming(const QUndoCommand &step);

    int Field() const { return field; }
    int Marker() const { return marker; }
    int Index() const { return index; }
    QVariant NewValue() const { return newValue; }

private:
    void Apply(const QVariant &value);

    Protocol *data = nullptr;
    ShowWritten show;
    int field = 0;
    int marker = 0;
    int index = 0;
    QVariant newValue;
    QVariant oldValue;
};
