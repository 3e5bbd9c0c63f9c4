#pragma once

#include <QObject>

class QAbstractItemView;

// Tells a screen reader which item is current when an item view takes the focus. Qt
// announces only the view itself then (the current item only when it changes), so a user
// tabbing into a list hears its name but not where in it the keys now act.
class CurrentItemAnnouncer : public QObject
{
    Q_OBJECT

public:
    // Owned by the view.
    static void Install(QAbstractItemView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CurrentItemAnnouncer(QAbstractItemView *view);

    void Announce();

    QAbstractItemView *m_view;
    bool m_pending = false;
};
