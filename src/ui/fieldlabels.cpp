#include "fieldlabels.h"

#include <QGridLayout>
#include <QLabel>

namespace {

int GridRow(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    auto *grid = parent ? qobject_cast<QGridLayout *>(parent->layout()) : nullptr;
    const int index = grid ? grid->indexOf(widget) : -1;
    if (index < 0)
        return -1;
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return row;
}

bool SharesRow(QWidget *buddy, QWidget *field)
{
    if (!buddy || buddy->parentWidget() != field->parentWidget())
        return false;
    const int row = GridRow(field);
    return row >= 0 && GridRow(buddy) == row;
}

} // namespace

QList<QLabel *> FieldLabels(QWidget *field)
{
    QList<QLabel *> labels;
    if (!field)
        return labels;
    for (QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() == field)
            labels.prepend(label);
        else if (SharesRow(label->buddy(), field))
            labels.append(label);
    }
    return labels;
}
