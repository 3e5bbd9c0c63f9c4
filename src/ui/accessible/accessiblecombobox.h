#pragma once

#include <QAccessibleWidget>

#include "ui/accessible/accessibledrawnitem.h"
#include "ui/accessible/accessibleshowntext.h"

class QComboBox;

// A combo box as Qt reads it, and labelled by the label that stands beside it on the screen.
// Qt on Linux names a combo box after its current item and takes its label only from a
// labelled-by relation, which it finds for labels beside the combo in the same parent alone;
// the program's labels stand in a column of their own.
// A closed combo's value is its text too (a reader takes a combo's value from its text, not
// from its name), and its entries are its children after the list: a change by the arrows
// gives the new entry the reader's focus.
class AccessibleComboBox : public QAccessibleWidget, public AccessibleShownText
{
public:
    explicit AccessibleComboBox(QComboBox *combo);
    ~AccessibleComboBox() override;

    void *interface_cast(QAccessible::InterfaceType type) override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &actionName) const override;
    void doAction(const QString &actionName) override;

    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    QString ShownText() const override;
    QComboBox *Combo() const;
    // The children before the entries: the list, and the line edit of an editable combo.
    int FixedChildren() const;
    void AnnounceValue(int row);

    mutable AccessibleDrawnItems m_items;
    QMetaObject::Connection m_changed;
};
