#pragma once

#include <QList>
#include <QVector>

#include "ui/widgetoverlaycontent.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The start's one question when several recovery files wait: a list of them, newest first,
// with Recover for the chosen one, Discard for it, Discard all, and Later, which keeps them.
// Positive recovers CurrentRow(), negative discards every row left, neutral keeps them.
// A screen reader hears the current row with its columns' names, on arrival and on each move.
class RecoveryChoice : public WidgetOverlayContent
{
    Q_OBJECT

public:
    struct Row
    {
        QString profile;
        QString file;
        QString path; // the file's whole path, shown on hover
        QString time;
    };

    // note: a line below the question (how many files wait for a later start), or empty.
    RecoveryChoice(QWidget *parent, const QVector<Row> &rows, const QString &note = QString());

    int CurrentRow() const;
    // The row is gone: discarded.
    void RemoveRow(int row);

signals:
    // Discard was pressed for that row; the dialog stays open for the others.
    void DiscardRequested(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void discardCurrent();
    // Discard all, once the user has confirmed it.
    void discardAll();
    // The row as it is read: each column's name with its value.
    QString RowText(const QTreeWidgetItem *item) const;
    // The buttons that act on the current row tell which row that is.
    void DescribeCurrent();
    // The button that Enter presses looks the default one: the focused button, else Recover.
    void ShowAsDefault(QPushButton *button);

    QTreeWidget *m_list;
    QPushButton *m_recover = nullptr;
    QPushButton *m_discard = nullptr;
    QList<QPushButton *> m_buttons;
};
