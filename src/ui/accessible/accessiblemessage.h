#pragma once

#include <QAccessibleWidget>

#include "ui/accessible/accessibleshowntext.h"

class QLabel;

// A label holding a message of several lines (a list of errors), which a screen reader reads
// line by line: the label's text with its line breaks.
class AccessibleMessage : public QAccessibleWidget, public AccessibleShownText
{
public:
    explicit AccessibleMessage(QLabel *label);

    // Makes the label read this way; in place of what Qt made.
    static void Mark(QLabel *label);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    QString ShownText() const override;
};
