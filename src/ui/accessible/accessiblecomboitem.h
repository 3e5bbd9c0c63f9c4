#pragma once

#include "ui/accessible/accessibledrawnitem.h"

class QComboBox;

// One entry of a closed combo box for a screen reader. The arrows change the value without
// opening the list; the entry the value lands on takes the reader's focus, as the items of a
// GTK combo do, and a reader says the new value.
class AccessibleComboItem : public AccessibleDrawnItem
{
public:
    // `index` is the item's index among the combo's children, `row` the entry it reads.
    AccessibleComboItem(QAccessibleInterface *combo, int index, int row);

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QComboBox *Combo() const;

    int m_row;
};
