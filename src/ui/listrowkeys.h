#pragma once

#include <QObject>

class QAbstractButton;
class QAbstractItemView;

// The keys of a list to choose one row from, as the list's blue default button promises: Home
// and End go to the first and last row (a table's own Home and End stay in the row), and
// Enter or Return with a row chosen presses the accept button.
class ListRowKeys : public QObject
{
public:
    ListRowKeys(QAbstractItemView *list, QAbstractButton *accept);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_list;
    QAbstractButton *m_accept;
};
