#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// What a screen reader finds in a widget tree, checked against what the screen shows.
namespace AccessibleNames {

inline QString Text(QObject *object, QAccessible::Text kind)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(kind) : QString();
}

// The controls that Tab stops at, as the screen shows them now.
inline QWidgetList FocusStops(QWidget *root)
{
    QWidgetList stops;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->isEnabled() && !widget->focusProxy()
            && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            stops.append(widget);
    }
    return stops;
}

inline QRect RectIn(QWidget *widget, QWidget *root)
{
    return QRect(widget->mapTo(root, QPoint(0, 0)), widget->size());
}

// The text of the label left of control whose middle is nearest to its middle, within the
// control's height; empty for none. Centred labels are column headers and previews, no
// field's label.
inline QString LabelBeside(QWidget *control, QWidget *root)
{
    const QRect field = RectIn(control, root);
    QString text;
    int distance = -1;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        const QRect rect = RectIn(label, root);
        const int dy = qAbs(rect.center().y() - field.center().y());
        if (!label->isVisible() || label->text().trimmed().isEmpty()
            || (label->alignment() & Qt::AlignHCenter) || rect.right() > field.left()
            || dy > field.height())
            continue;
        const int d = dy * 10000 + field.left() - rect.right();
        if (distance < 0 || d < distance) {
            distance = d;
            text = label->text();
        }
    }
    return text;
}

// The name that a screen reader on Windows says. On Linux Qt names a combo box after its
// current item and leaves its label to a relation, so the combo's own name is read there.
inline QString Name(QWidget *widget)
{
#ifndef Q_OS_WIN
    if (widget->inherits("QComboBox"))
        return widget->accessibleName();
#endif
    return Text(widget, QAccessible::Name);
}

// Each stop without a name, or named otherwise than its own text or the label beside it. Two
// values beside one label (the bytes of a unit) are named after it and their place in it.
inline QStringList NameFaults(QWidget *root)
{
    QStringList faults;
    for (QWidget *stop : FocusStops(root)) {
        const QString name = Name(stop);
        const QString what = stop->objectName() + QLatin1String(": ");
        if (name.isEmpty()) {
            faults.append(what + QLatin1String("no name"));
            continue;
        }
        auto *button = qobject_cast<QAbstractButton *>(stop);
        if (button && !button->text().isEmpty())
            continue;
        const QString label = LabelBeside(stop, root);
        if (!label.isEmpty() && name != label && !name.startsWith(label + QLatin1Char(' '))
            && Text(stop, QAccessible::Description) != label)
            faults.append(what + name + QLatin1String(" beside the label ") + label);
    }
    return faults;
}

// Every element of the accessible tree below accessible that says it is visible while the
// widget it belongs to is not.
inline void GhostFaults(QAccessibleInterface *accessible, QWidget *owner, QStringList &faults,
                        int depth = 0)
{
    if (!accessible || depth > 64)
        return;
    if (auto *widget = qobject_cast<QWidget *>(accessible->object()))
        owner = widget;
    if (owner && !owner->isVisible() && !accessible->state().invisible)
        faults.append(owner->objectName() + QLatin1String(" / ")
                      + accessible->text(QAccessible::Name));
    // A closed combo box keeps its items in its hidden popup, as a reader expects them.
    if (owner && owner->inherits("QComboBox"))
        return;
    for (int i = 0; i < accessible->childCount(); ++i)
        GhostFaults(accessible->child(i), owner, faults, depth + 1);
}

inline QStringList GhostFaults(QWidget *root)
{
    QStringList faults;
    GhostFaults(QAccessible::queryAccessibleInterface(root), root, faults);
    return faults;
}

} // namespace AccessibleNames
