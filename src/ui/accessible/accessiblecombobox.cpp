#include "accessiblecombobox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/fieldlabels.h"

AccessibleComboBox::AccessibleComboBox(QComboBox *combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox)
{}

QComboBox *AccessibleComboBox::Combo() const
{
    return static_cast<QComboBox *>(widget());
}

int AccessibleComboBox::childCount() const
{
    // The popup's list, and the line edit of an editable combo.
    return Combo()->isEditable() ? 2 : 1;
}

QAccessibleInterface *AccessibleComboBox::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->isEditable())
        return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == Combo()->view())
        return 0;
    if (Combo()->isEditable() && child->object() == Combo()->lineEdit())
        return 1;
    return -1;
}

QString AccessibleComboBox::text(QAccessible::Text t) const
{
    const QString value = Combo()->isEditable() ? Combo()->lineEdit()->text()
                                                : Combo()->currentText();
    switch (t) {
    case QAccessible::Value:
        return value;
    case QAccessible::Name: {
#ifdef Q_OS_UNIX
        // As Qt has it there: the name is the value, the label comes by relation.
        return value;
#else
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() ? value : name;
#endif
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> AccessibleComboBox::relations(
    QAccessible::Relation match) const
{
    // The label beside the combo first, then what Qt finds (the title of its group).
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> found;
    if (match & QAccessible::Label) {
        for (QLabel *label : FieldLabels(Combo())) {
            if (QAccessibleInterface *labelInterface = QAccessible::queryAccessibleInterface(label))
                found.append({labelInterface, QAccessible::Label});
        }
    }
    for (const auto &relation : QAccessibleWidget::relations(match)) {
        if (!found.contains(relation))
            found.append(relation);
    }
    return found;
}

QStringList AccessibleComboBox::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

QString AccessibleComboBox::localizedActionDescription(const QString &actionName) const
{
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return QAccessibleWidget::localizedActionDescription(actionName);
}

void AccessibleComboBox::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return QAccessibleWidget::doAction(actionName);
    if (Combo()->view()->isVisible())
        Combo()->hidePopup();
    else
        Combo()->showPopup();
}

QAccessibleInterface *AccessibleComboBox::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    auto *combo = qobject_cast<QComboBox *>(object);
    return combo ? new AccessibleComboBox(combo) : nullptr;
}
