#pragma once

#include <QAccessibleWidget>

class WidgetOverlay;

// What a screen reader sees of an overlay: a dialog named after its title, described by its
// content's description (a question's message).
class AccessibleOverlay : public QAccessibleWidget
{
public:
    explicit AccessibleOverlay(WidgetOverlay *overlay);

    QString text(QAccessible::Text t) const override;

    // The factory that QAccessible asks for every object.
    static QAccessibleInterface *Create(const QString &className, QObject *object);
};
