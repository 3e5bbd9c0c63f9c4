#include "accessiblechoicebutton.h"

#include "ui/accessible/accessiblefactories.h"
#include "ui/toolbuttonmenu.h"

namespace {

const char ChoiceProperty[] = "accessibleChoice";

} // namespace

AccessibleChoiceButton::AccessibleChoiceButton(ToolButtonMenu *button, QAccessible::Role role)
    : QAccessibleWidget(button, role)
{}

void AccessibleChoiceButton::Mark(ToolButtonMenu *button, QAccessible::Role role)
{
    button->setProperty(ChoiceProperty, int(role));
    RenewAccessible(button);
}

ToolButtonMenu *AccessibleChoiceButton::Button() const
{
    return static_cast<ToolButtonMenu *>(widget());
}

QString AccessibleChoiceButton::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return Button()->text().remove(QLatin1Char('&'));
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleChoiceButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Button()->IsSelected();
    return state;
}

QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> AccessibleChoiceButton::relations(
    QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    QWidget *group = widget()->parentWidget();
    if (role() == QAccessible::RadioButton && group && !group->accessibleName().isEmpty()
        && (match & QAccessible::Label)) {
        if (QAccessibleInterface *label = QAccessible::queryAccessibleInterface(group))
            found.append(qMakePair(label, QAccessible::Relation(QAccessible::Label)));
    }
    return found;
}

QStringList AccessibleChoiceButton::actionNames() const
{
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void AccessibleChoiceButton::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        Button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface *AccessibleChoiceButton::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String(ToolButtonMenu::staticMetaObject.className())
        || !object->property(ChoiceProperty).isValid())
        return nullptr;
    auto *button = qobject_cast<ToolButtonMenu *>(object);
    const auto role = QAccessible::Role(object->property(ChoiceProperty).toInt());
    return button ? new AccessibleChoiceButton(button, role) : nullptr;
}
