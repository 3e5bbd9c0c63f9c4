#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "support/screenreaderthere.h"

// What a screen reader hears of the program: the events that the accessibility layer sends
// while a ScreenReader lives, and the texts it reads of an object. Qt passes events on only
// while its platform's accessibility is active, as when a reader has come up; turning it on
// needs Qt's private headers (Debian: qtbase5-private-dev).
class ScreenReader
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        // The object's role and name when the event came.
        QAccessible::Role role;
        QString name;
    };

    ScreenReader()
    {
        events().clear();
        QAccessible::installUpdateHandler(&ScreenReader::Heard);
        SetScreenReaderThere(true);
    }
    ~ScreenReader()
    {
        SetScreenReaderThere(false);
        QAccessible::installUpdateHandler(nullptr);
    }

    // Whether the events reach this reader on this build and platform.
    static bool Listens() { return QAccessible::isActive(); }
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    static QList<Event> &events()
    {
        static QList<Event> heard;
        return heard;
    }

    // The events of type about object so far.
    static int Count(QAccessible::Event type, const QObject *object)
    {
        int count = 0;
        for (const Event &event : events())
            count += event.type == type && event.object == object;
        return count;
    }

    static QAccessibleInterface *Of(QObject *object)
    {
        return QAccessible::queryAccessibleInterface(object);
    }

    static QString Text(QObject *object, QAccessible::Text kind)
    {
        QAccessibleInterface *accessible = Of(object);
        return accessible ? accessible->text(kind) : QString();
    }

    // The names of the objects that label object (its labelled-by relation).
    static QStringList LabelledBy(QObject *object)
    {
        QStringList names;
        if (QAccessibleInterface *accessible = Of(object)) {
            for (const auto &relation : accessible->relations(QAccessible::Label))
                names.append(relation.first->text(QAccessible::Name));
        }
        return names;
    }

private:
    static void Heard(QAccessibleEvent *event)
    {
        QAccessibleInterface *accessible = event->accessibleInterface();
        events().append({event->type(), event->object(),
                         accessible ? accessible->role() : QAccessible::NoRole,
                         accessible ? accessible->text(QAccessible::Name) : QString()});
    }
};
