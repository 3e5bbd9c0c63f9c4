#pragma once

#include <QAccessibleWidget>

#include "ui/accessible/accessibledrawnitem.h"

class WidgetBytePickerTab;

// What a screen reader sees of the byte picker's grid: a table of 16 rows and 8 columns
// whose cells are named by their values; the keyboard's cell is the focused one.
class AccessibleByteGrid : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AccessibleByteGrid(WidgetBytePickerTab *grid);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // The table.
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    WidgetBytePickerTab *Grid() const;

    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    // Each cell reads its value by index.
    mutable AccessibleDrawnItems m_cells;
};
