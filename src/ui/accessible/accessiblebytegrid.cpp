#include "accessiblebytegrid.h"

#include <QCoreApplication>

#include "ui/accessible/accessiblebytecell.h"
#include "ui/widgetbytepickertab.h"

AccessibleByteGrid::AccessibleByteGrid(WidgetBytePickerTab *grid)
    : QAccessibleWidget(grid, QAccessible::List)
{}

WidgetBytePickerTab *AccessibleByteGrid::Grid() const
{
    return static_cast<WidgetBytePickerTab *>(widget());
}

void *AccessibleByteGrid::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleByteGrid::text(QAccessible::Text t) const
{
    // Named after the page it shows.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        const int first = Grid()->Offset();
        return QCoreApplication::translate("WidgetBytePickerTab", "Byte values %1 to %2")
            .arg(first)
            .arg(first + WidgetBytePickerTab::CellCount - 1);
    }
    return QAccessibleWidget::text(t);
}

int AccessibleByteGrid::childCount() const
{
    return WidgetBytePickerTab::CellCount;
}

QAccessibleInterface *AccessibleByteGrid::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    auto *self = const_cast<AccessibleByteGrid *>(this);
    return m_cells.At(index, [self](int i) { return new AccessibleByteCell(self, i); });
}

int AccessibleByteGrid::indexOfChild(const QAccessibleInterface *child) const
{
    return m_cells.IndexOf(child);
}

QAccessibleInterface *AccessibleByteGrid::childAt(int x, int y) const
{
    const int cell = Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)));
    return cell < 0 ? nullptr : child(cell);
}

QAccessibleInterface *AccessibleByteGrid::focusChild() const
{
    if (!Grid()->hasFocus())
        return nullptr;
    return child(Grid()->Current());
}

QAccessibleInterface *AccessibleByteGrid::caption() const
{
    return nullptr;
}

QAccessibleInterface *AccessibleByteGrid::summary() const
{
    return nullptr;
}

QAccessibleInterface *AccessibleByteGrid::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(column * WidgetBytePickerTab::Rows + row);
}

int AccessibleByteGrid::columnCount() const
{
    return WidgetBytePickerTab::Columns;
}

int AccessibleByteGrid::rowCount() const
{
    return WidgetBytePickerTab::Rows;
}

QString AccessibleByteGrid::columnDescription(int) const
{
    return QString();
}

QString AccessibleByteGrid::rowDescription(int) const
{
    return QString();
}

int AccessibleByteGrid::selectedCellCount() const
{
    return selectedCells().size();
}

QList<QAccessibleInterface *> AccessibleByteGrid::selectedCells() const
{
    // The keyboard's cell is the one that Enter picks.
    QAccessibleInterface *current = child(Grid()->Current());
    return current ? QList<QAccessibleInterface *>{current} : QList<QAccessibleInterface *>{};
}

int AccessibleByteGrid::selectedColumnCount() const
{
    return 0;
}

int AccessibleByteGrid::selectedRowCount() const
{
    return 0;
}

QList<int> AccessibleByteGrid::selectedColumns() const
{
    return {};
}

QList<int> AccessibleByteGrid::selectedRows() const
{
    return {};
}

bool AccessibleByteGrid::isColumnSelected(int) const
{
    return false;
}

bool AccessibleByteGrid::isRowSelected(int) const
{
    return false;
}

bool AccessibleByteGrid::selectRow(int)
{
    return false;
}

bool AccessibleByteGrid::selectColumn(int)
{
    return false;
}

bool AccessibleByteGrid::unselectRow(int)
{
    return false;
}

bool AccessibleByteGrid::unselectColumn(int)
{
    return false;
}

void AccessibleByteGrid::modelChange(QAccessibleTableModelChangeEvent *)
{}

QAccessibleInterface *AccessibleByteGrid::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String(WidgetBytePickerTab::staticMetaObject.className()))
        return nullptr;
    auto *grid = qobject_cast<WidgetBytePickerTab *>(object);
    return grid ? new AccessibleByteGrid(grid) : nullptr;
}
