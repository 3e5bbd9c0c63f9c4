#pragma once

#include <QObject>

class QAbstractButton;
class QAbstractItemView;

// The keys of a list to choose one row from. The row that shows the keyboard's mark is the row
// the keys act on: the list has no such row until the user moves onto one (Qt would mark the
// first row, unchosen, when the list takes the focus), and Enter or Return chooses the marked
// row. With an accept button (the list's blue default button) Enter then presses it; without
// one, Enter on a row already chosen goes on to the dialog. Home and End go to the first and
// last row (a table's own Home and End stay in the row).
class ListRowKeys : public QObject
{
public:
    ListRowKeys(QAbstractItemView *list, QAbstractButton *accept = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Enter(bool autoRepeat);

    QAbstractItemView *m_list;
    QAbstractButton *m_accept;
};
