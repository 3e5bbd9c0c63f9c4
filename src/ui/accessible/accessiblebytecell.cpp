#include "accessiblebytecell.h"

#include "ui/accessible/accessiblebytegrid.h"
#include "ui/widgetbytepickertab.h"

AccessibleByteCell::AccessibleByteCell(AccessibleByteGrid *grid, int index)
    : AccessibleDrawnItem(grid, index)
    , m_grid(grid)
{}

void *AccessibleByteCell::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

QString AccessibleByteCell::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return m_grid->Grid()->CellName(Index());
}

QRect AccessibleByteCell::rect() const
{
    if (!isValid())
        return QRect();
    const WidgetBytePickerTab *grid = m_grid->Grid();
    const QRect cell = grid->CellRect(Index());
    return QRect(grid->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role AccessibleByteCell::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State AccessibleByteCell::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    const QAccessible::State grid = m_grid->state();
    state.invisible = grid.invisible;
    state.offscreen = grid.offscreen;
    state.disabled = grid.disabled;
    state.focusable = true;
    state.selectable = true;
    state.selected = isSelected();
    state.focused = state.selected && m_grid->Grid()->hasFocus();
    return state;
}

bool AccessibleByteCell::isSelected() const
{
    return isValid() && m_grid->Grid()->Current() == Index();
}

QList<QAccessibleInterface *> AccessibleByteCell::columnHeaderCells() const
{
    return {};
}

QList<QAccessibleInterface *> AccessibleByteCell::rowHeaderCells() const
{
    return {};
}

int AccessibleByteCell::columnIndex() const
{
    return Index() / WidgetBytePickerTab::Rows;
}

int AccessibleByteCell::rowIndex() const
{
    return Index() % WidgetBytePickerTab::Rows;
}

int AccessibleByteCell::columnExtent() const
{
    return 1;
}

int AccessibleByteCell::rowExtent() const
{
    return 1;
}

QAccessibleInterface *AccessibleByteCell::table() const
{
    return m_grid;
}
