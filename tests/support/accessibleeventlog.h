#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

#include "support/screenreaderthere.h"

// The events that a screen reader receives, each with what it names as the screen reader read
// it when it came: the name, description and role of the object or child it is about. Qt sends
// nothing while no reader is there: the log switches Qt's accessibility on as a reader's bridge
// does, which needs Qt's private headers (Debian: qtbase5-private-dev).
class AccessibleEventLog
{
public:
    struct Entry
    {
        QAccessible::Event type;
        QString name;
        QString description;
        QAccessible::Role role;
    };

    AccessibleEventLog()
    {
        Entries().clear();
        QAccessible::installUpdateHandler(&Record);
        SetScreenReaderThere(true);
    }
    ~AccessibleEventLog()
    {
        SetScreenReaderThere(false);
        QAccessible::installUpdateHandler(nullptr);
        Entries().clear();
    }

    // Whether this build can hear the events at all.
    static bool Available()
    {
#ifdef DALMIX_QT_GUI_PRIVATE
        return true;
#else
        return false;
#endif
    }
    AccessibleEventLog(const AccessibleEventLog &) = delete;
    AccessibleEventLog &operator=(const AccessibleEventLog &) = delete;

    // The names that the events of one type gave, oldest first.
    QStringList Names(QAccessible::Event type) const
    {
        QStringList names;
        for (const Entry &entry : Entries()) {
            if (entry.type == type)
                names.append(entry.name);
        }
        return names;
    }
    QList<Entry> All() const
    {
        return Entries();
    }
    void Clear()
    {
        Entries().clear();
    }

private:
    static QList<Entry> &Entries()
    {
        static QList<Entry> entries;
        return entries;
    }
    static void Record(QAccessibleEvent *event)
    {
        QAccessibleInterface *about = event->accessibleInterface();
        if (!about)
            return;
        Entries().append({event->type(), about->text(QAccessible::Name),
                          about->text(QAccessible::Description), about->role()});
    }
};
