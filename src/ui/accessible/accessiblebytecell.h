#pragma once

#include "ui/accessible/accessibledrawnitem.h"

class AccessibleByteGrid;

// One cell of the byte picker's grid for a screen reader, named by the value it picks.
class AccessibleByteCell : public AccessibleDrawnItem, public QAccessibleTableCellInterface
{
public:
    AccessibleByteCell(AccessibleByteGrid *grid, int index);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // The table cell.
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

private:
    AccessibleByteGrid *m_grid;
};
