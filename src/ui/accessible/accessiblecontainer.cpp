#include "accessiblecontainer.h"

#include <QGroupBox>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>

#include "ui/accessible/accessiblefactories.h"

namespace {

// The containers whose interface this is, with the roles that Qt gives them.
struct Kind
{
    const char *className;
    QAccessible::Role role;
};
const Kind kinds[] = {
    {"QWidget", QAccessible::Client},
    {"QStackedWidget", QAccessible::LayeredPane},
    {"QGroupBox", QAccessible::Grouping},
    {"QSplitter", QAccessible::Splitter},
    // A popup of whole widgets: Qt would read its entries, which have no text.
    {"PopupPanel", QAccessible::Dialog},
};

} // namespace

AccessibleContainer::AccessibleContainer(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{}

QString AccessibleContainer::text(QAccessible::Text t) const
{
    // A group box is named after its title.
    auto *group = qobject_cast<QGroupBox *>(widget());
    if (group && t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return group->title();
    // Qt names a plain widget in a group box after the group's title: a reader then takes a
    // group of one such child for a wrapper of it, and says the name of neither.
    if (role() == QAccessible::Client && t == QAccessible::Name
        && widget()->accessibleName().isEmpty() && InGroupUnlabelled())
        return QString();
    return QAccessibleWidget::text(t);
}

bool AccessibleContainer::InGroupUnlabelled() const
{
    QWidget *parent = widget()->parentWidget();
    if (!qobject_cast<QGroupBox *>(parent))
        return false;
    for (const QLabel *label :
         parent->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == widget())
            return false;
    }
    return true;
}

int AccessibleContainer::childCount() const
{
    return Children().size();
}

QAccessibleInterface *AccessibleContainer::child(int index) const
{
    const QWidgetList children = Children();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleContainer::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return Children().indexOf(qobject_cast<QWidget *>(child->object()));
}

QWidgetList AccessibleContainer::Children() const
{
    if (auto *stack = qobject_cast<QStackedWidget *>(widget())) {
        if (QWidget *page = stack->currentWidget())
            return {page};
        return {};
    }
    QWidgetList children;
    for (QObject *object : widget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !child->isHidden())
            children.append(child);
    }
    return children;
}

QAccessibleInterface *AccessibleContainer::Create(const QString &className, QObject *object)
{
    // Asked once per class of the object's hierarchy, most derived first: plain widgets and
    // custom classes without an interface of their own reach "QWidget".
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || IsSpinBoxEdit(widget))
        return nullptr;
    for (const Kind &kind : kinds) {
        if (className == QLatin1String(kind.className))
            return new AccessibleContainer(widget, kind.role);
    }
    return nullptr;
}
