#pragma once

#include <QList>
#include <QMutex>
#include <QObject>

class DataSender;

// Runs queued senders strictly one after another and releases each after its end. A
// running sender stays at the head of the queue until it has reported its end.
class SenderPool : public QObject
{
    Q_OBJECT

public:
    explicit SenderPool(QObject *parent = nullptr);

    // Takes ownership of the sender; it starts from the event loop, never inside this call.
    // False only for no sender.
    bool Add(DataSender *sender);

    QList<DataSender *> Queue() const;
    DataSender *Current() const;

public slots:
    void onFinished(DataSender *dataSender);

private:
    // Called with the mutex held.
    bool StartNext();

    QList<DataSender *> m_queue;
    DataSender *m_current = nullptr;
    mutable QMutex m_mutex;
};
