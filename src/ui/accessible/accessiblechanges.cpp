#include "accessiblechanges.h"

#include <QAccessible>
#include <QWidget>

namespace {

QPair<QString, QString> ReadingOf(QAccessibleInterface *accessible)
{
    return {accessible->text(QAccessible::Name), accessible->text(QAccessible::Value)};
}

QVariant ValueOf(QAccessibleInterface *accessible)
{
    if (QAccessibleValueInterface *value = accessible->valueInterface())
        return value->currentValue();
    return accessible->text(QAccessible::Value);
}

} // namespace

void AccessibleChanges::PageFilled(QWidget *page)
{
    for (QWidget *control : page->findChildren<QWidget *>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(page))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        if (!accessible)
            continue;
        const Reading now = ReadingOf(accessible);
        const bool seen = m_readings.contains(control);
        const Reading before = m_readings.value(control);
        m_readings.insert(control, now);
        if (!seen)
            continue;
        if (before.second != now.second) {
            QAccessibleValueChangeEvent event(control, ValueOf(accessible));
            QAccessible::updateAccessibility(&event);
        }
        if (before.first != now.first) {
            QAccessibleEvent event(control, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}
