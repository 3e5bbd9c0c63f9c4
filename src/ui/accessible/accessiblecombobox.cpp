#include "accessiblecombobox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/accessible/accessiblecomboitem.h"
#include "ui/accessible/accessiblefocus.h"
#include "ui/fieldlabels.h"

AccessibleComboBox::AccessibleComboBox(QComboBox *combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox)
{
    m_changed = QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo,
                                 [this](int row) { AnnounceValue(row); });
}

AccessibleComboBox::~AccessibleComboBox()
{
    QObject::disconnect(m_changed);
}

void *AccessibleComboBox::interface_cast(QAccessible::InterfaceType type)
{
    // An editable combo's text is its line edit's.
    if (type == QAccessible::TextInterface && !Combo()->isEditable())
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleComboBox::AnnounceValue(int row)
{
    // An open list reads its own current entry.
    if (row < 0 || Combo()->isEditable() || Combo()->view()->isVisible())
        return;
    AnnounceFocusedChild(Combo(), FixedChildren() + row);
}

int AccessibleComboBox::FixedChildren() const
{
    return Combo()->isEditable() ? 2 : 1;
}

QComboBox *AccessibleComboBox::Combo() const
{
    return static_cast<QComboBox *>(widget());
}

int AccessibleComboBox::childCount() const
{
    // An editable combo's entries are read from its line edit.
    return FixedChildren() + (Combo()->isEditable() ? 0 : Combo()->count());
}

QAccessibleInterface *AccessibleComboBox::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->isEditable())
        return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    if (index < FixedChildren() || index >= childCount())
        return nullptr;
    auto *self = const_cast<AccessibleComboBox *>(this);
    const int first = FixedChildren();
    return m_items.At(index - first, [self, first](int row) {
        return new AccessibleComboItem(self, first + row, row);
    });
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == Combo()->view())
        return 0;
    if (Combo()->isEditable() && child->object() == Combo()->lineEdit())
        return 1;
    const int row = m_items.IndexOf(child);
    return row < 0 ? -1 : FixedChildren() + row;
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

QString AccessibleComboBox::ShownText() const
{
    return Combo()->currentText();
}

QAccessibleInterface *AccessibleComboBox::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    auto *combo = qobject_cast<QComboBox *>(object);
    return combo ? new AccessibleComboBox(combo) : nullptr;
}
