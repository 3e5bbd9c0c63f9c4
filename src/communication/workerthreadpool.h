#pragma once

#include <QObject>

class QThreadPool;
class WorkerThread;

// The one-thread pool of the display link, shared with profile loading and saving, so
// every transport, load and save runs strictly one at a time. It is not Qt's global pool:
// Qt hands image conversions to that one and waits for them on the GUI thread, which a
// blocking transport on a one-thread global pool would freeze.
class WorkerThreadPool : public QObject
{
    Q_OBJECT

public:
    static WorkerThreadPool *Instance();

    void Enqueue(WorkerThread *thread);
    QThreadPool *Pool();

private:
    WorkerThreadPool();

    QThreadPool *m_pool;
};
