#include "accessiblecomboitem.h"

#include <QComboBox>

AccessibleComboItem::AccessibleComboItem(QAccessibleInterface *combo, int index, int row)
    : AccessibleDrawnItem(combo, index)
    , m_row(row)
{}

QComboBox *AccessibleComboItem::Combo() const
{
    return static_cast<QComboBox *>(parent()->object());
}

QString AccessibleComboItem::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return Combo()->itemText(m_row);
}

QRect AccessibleComboItem::rect() const
{
    // Shown in the combo's own box.
    return isValid() ? parent()->rect() : QRect();
}

QAccessible::Role AccessibleComboItem::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State AccessibleComboItem::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    const QAccessible::State combo = parent()->state();
    state.invisible = combo.invisible;
    state.offscreen = combo.offscreen;
    state.disabled = combo.disabled;
    state.focusable = true;
    state.selectable = true;
    state.selected = Combo()->currentIndex() == m_row;
    state.focused = state.selected && Combo()->hasFocus();
    return state;
}
