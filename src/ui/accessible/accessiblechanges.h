#pragma once

#include <QHash>
#include <QPair>
#include <QString>

class QWidget;

// Tells a screen reader which controls of a page show something else than when the page was
// last filled. A page that several rows share is filled anew for each row, and a reader that
// keeps what a control said would still read the row shown before.
class AccessibleChanges
{
public:
    // Sends the value and name changes of page's controls since its last fill, and keeps what
    // they show now.
    void PageFilled(QWidget *page);

private:
    // What a control says: its name and its value.
    using Reading = QPair<QString, QString>;
    QHash<const QWidget *, Reading> m_readings;
};
