#pragma once

#include <QAccessibleWidget>
#include <QWidgetList>

// What a screen reader sees of a container (a plain widget, a stacked widget, a group box, a
// splitter, a popup panel): only the children that can be on the screen. Qt lists hidden
// children too, and the cells of a table on a hidden page report themselves visible.
class AccessibleContainer : public QAccessibleWidget
{
public:
    AccessibleContainer(QWidget *widget, QAccessible::Role role);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    QWidgetList Children() const;
    // Whether the widget stands in a group box with no label of its own.
    bool InGroupUnlabelled() const;
};
