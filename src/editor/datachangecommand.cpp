#include "datachangecommand.h"

#include "editor/widgetmarkeredit.h"
#include "model/protocol.h"

DataChangeCommand::DataChangeCommand(const QVariant &newValue, int field, int marker, int index,
                                     Protocol *data, QWidget *editor, QUndoCommand *parent)
    : QUndoCommand(parent)
    , data(data)
    , editor(editor)
    , field(field)
    , marker(marker)
    , index(index)
    , newValue(newValue)
    , oldValue(data->GetValue(field, marker, index))
{}

DataChangeCommand::~DataChangeCommand() = default;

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
    if (auto *markerEdit = qobject_cast<WidgetMarkerEdit *>(editor))
        markerEdit->UpdateField(value, field, marker, index);
}
