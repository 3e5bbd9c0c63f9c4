#include "datachangecommand.h"

#include <utility>

#include "model/protocol.h"

DataChangeCommand::DataChangeCommand(const QVariant &newValue, int field, int marker, int index,
                                     Protocol *data, ShowWritten show, QUndoCommand *parent)
    : QUndoCommand(parent)
    , data(data)
    , show(std::move(show))
    , field(field)
    , marker(marker)
    , index(index)
    , newValue(newValue)
    , oldValue(data->GetValue(field, marker, index))
{}

DataChangeCommand::~DataChangeCommand() = default;

const DataChangeCommand *DataChangeCommand::Naming(const QUndoCommand &step)
{
    const QUndoCommand *naming = &step;
    while (naming->childCount() > 0)
        naming = naming->child(naming->childCount() - 1);
    return dynamic_cast<const DataChangeCommand *>(naming);
}

void DataChangeCommand::undo()
{
    Apply(oldValue);
}

void DataChangeCommand::redo()
{
    Apply(newValue);
}

void DataChangeCommand::Apply(const QVariant &value)
{
    data->SetValue(value, field, marker, index);
    // Equal values are written and shown all the same: the display also moves the page.
    if (show)
        show(value, field, marker, index);
}
