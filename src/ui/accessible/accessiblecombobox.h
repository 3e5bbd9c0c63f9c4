#pragma once

#include <QAccessibleWidget>

class QComboBox;

// A combo box as Qt reads it, and labelled by the label that stands beside it on the screen.
// Qt on Linux names a combo box after its current item and takes its label only from a
// labelled-by relation, which it finds for labels beside the combo in the same parent alone;
// the program's labels stand in a column of their own.
class AccessibleComboBox : public QAccessibleWidget
{
public:
    explicit AccessibleComboBox(QComboBox *combo);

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
    QComboBox *Combo() const;
};
